// A message is rendered when it is shown: its parts in the placeholders of
// its text in the chosen language, messages within messages, and what()
// of a failure in English. Whatever is thrown at the tools has a message
// in the tool's words, never the library's alone.
#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "text_table_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

namespace tessarwick::platform {
namespace {

TEST(PlatformTexts, TheLanguagesAgree) {
    test::expect_texts_agree(english_text, chinese_text);
}

TEST(Message, FillsItsPartsInTheChosenLanguage) {
    const Message message(Text::cannot_write, {"\"out.exe\"", Text::reason_disk_full});
    EXPECT_EQ(message.text(Language::english),
              "cannot write \"out.exe\": the disk is full: free some space or choose another drive, and try again");
    EXPECT_EQ(message.text(Language::chinese), "无法写入 \"out.exe\"：磁盘已满：请释放一些空间或换一个驱动器后重试");
    EXPECT_EQ(verbatim("{1} stays").text(Language::chinese), "{1} stays");
    EXPECT_TRUE(Message().empty());
    EXPECT_FALSE(Message(Text::interrupted).empty());
}

TEST(Message, PlaceholdersAreFilledInAnyOrderAndOtherBracesStay) {
    EXPECT_EQ(fill("{2} after {1}, {2} again; {3} stays, {x} and { too", {"a", "b"}),
              "b after a, b again; {3} stays, {x} and { too");
    EXPECT_EQ(fill("{1}", {"{2}", "not this"}), "{2}") << "a part is not filled again";
}

TEST(Failure, WhatIsTheEnglishTextAndTheMessageKeepsEveryLanguage) {
    const Failure failure(Text::cannot_read, {"\"a.txt\"", Text::reason_in_use});
    EXPECT_STREQ(failure.what(),
                 "cannot read \"a.txt\": it is in use by another program: close that program (a "
                 "client you started, say) and try again");
    const Failure copy = failure;
    EXPECT_EQ(failure_message(copy).text(Language::chinese),
              "无法读取 \"a.txt\"：文件正被另一个程序使用：请关闭该程序（例如你启动的客户端）后重试");
}

// The launcher's own texts and the readers' refusals pass as they are;
// anything else is said in the tool's words, in the operator's language.
TEST(FailureMessage, SaysWhatIsWrongWhateverTheErrorsKind) {
    const std::filesystem::filesystem_error missing("cannot make canonical path", std::filesystem::path("x/y.exe"),
                                                    std::make_error_code(std::errc::no_such_file_or_directory));
    const struct {
        const char* name;
        const std::exception& failure;
        const char* english;
        const char* chinese;
    } cases[] = {
        {"a runtime error", std::runtime_error("payload 边界校验失败"), "payload 边界校验失败", "payload 边界校验失败"},
        {"no memory", std::bad_alloc(), "there is not enough memory to process it", "内存不足，无法处理"},
        {"a broken check", std::out_of_range("basic_string_view::substr"),
         "it could not be processed (internal error: basic_string_view::substr)",
         "无法处理（内部错误：basic_string_view::substr）"},
        {"a file-system error", missing, "cannot use \"x/y.exe\": there is no such file or directory: check the path",
         "无法使用 \"x/y.exe\"：文件或文件夹不存在：请检查路径"},
        {"a system error", std::system_error(std::make_error_code(std::errc::read_only_file_system)),
         "the disk is read-only: choose a folder on a disk that can be written",
         "磁盘是只读的：请选择可写磁盘上的文件夹"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failure_message(c.failure).text(Language::english), c.english);
        EXPECT_EQ(failure_message(c.failure).text(Language::chinese), c.chinese);
    }
}

}  // namespace
}  // namespace tessarwick::platform
