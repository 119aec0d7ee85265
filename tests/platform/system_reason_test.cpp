// The system's errors that operators meet say what happened and what to
// do, in both languages; any other names its number and the system's text.
#include "platform/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace tessarwick::platform {
namespace {

// Each row holds only the start of a sentence, so advice after that point can be reworded without
// touching the table. A short start proves less: the EPERM row would also accept the longer
// sentence expected for EACCES.
TEST(SystemReason, TheErrorsOperatorsMeetSayWhatToDo) {
    const struct {
        int error;
        const char* english;  // the start of the English sentence
        const char* chinese;
    } cases[] = {
        {ETXTBSY, "it is in use by another program: close that program", "文件正被另一个程序使用：请关闭该程序"},
        {EBUSY, "it is in use by another program", "文件正被另一个程序使用"},
        {EACCES, "access is denied: the file may be read-only or in use by a running program", "拒绝访问："},
        {EPERM, "access is denied", "拒绝访问"},
        {ENOSPC, "the disk is full: free some space", "磁盘已满：请释放一些空间"},
        {EDQUOT, "the disk is full", "磁盘已满"},
        {EROFS, "the disk is read-only", "磁盘是只读的"},
        {ENOENT, "there is no such file or directory: check the path", "文件或文件夹不存在：请检查路径"},
        {ENAMETOOLONG, "the name or path is too long", "名称或路径过长"},
        {EISDIR, "it is a directory, not a file", "这是文件夹，不是文件"},
        {ENOTDIR, "a part of the path is a file, not a directory", "路径中有一部分是文件而不是文件夹"},
        {EMFILE, "too many files are open", "打开的文件过多"},
        {EIO, "the disk reported an error", "磁盘报告了错误"},
        {EFBIG, "the file is larger than the file system or a limit on file sizes allows", "文件超出了文件系统"},
        {ELOOP, "the path runs in a circle of symbolic links", "路径中的符号链接形成了循环"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        // On POSIX both categories carry errno values, but error codes of different categories
        // never compare equal. Running each row through both shows that the sentence depends on
        // the number, whichever category the code arrives with.
        for (const std::error_category* category : {&std::generic_category(), &std::system_category()}) {
            const Message reason = system_reason(std::error_code(c.error, *category));
            // rfind with position 0 can match only at the very start, so 0 means the text begins
            // with the expected words and npos means it does not. The whole sentence is printed on
            // a mismatch.
            EXPECT_EQ(reason.text(Language::english).rfind(c.english, 0), 0u) << reason.text(Language::english);
            EXPECT_EQ(reason.text(Language::chinese).rfind(c.chinese, 0), 0u) << reason.text(Language::chinese);
        }
    }
}

// ECHILD has no row in the table above, so it takes the fallback; here the whole text is compared,
// not just its start.
TEST(SystemReason, AnyOtherErrorIsNamedWithItsNumberAndTheSystemsText) {
    const Message reason = system_reason(std::error_code(ECHILD, std::generic_category()));
    // Copied into a string because a later strerror call may overwrite the buffer it returns.
    const std::string system_text = std::strerror(ECHILD);
    EXPECT_EQ(reason.text(Language::english),
              "the system reports error " + std::to_string(ECHILD) + ": " + system_text);
    // The system's own text stays untranslated inside the Chinese sentence.
    EXPECT_EQ(reason.text(Language::chinese), "系统报告错误 " + std::to_string(ECHILD) + "：" + system_text);
}

}  // namespace
}  // namespace tessarwick::platform
