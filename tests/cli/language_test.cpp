// tessarwick-pack speaks the operator's language: --lang before the command
// or among its options, else the first of LC_ALL, LC_MESSAGES and LANG that
// is set. Findings, failures (the system's too), usage errors and what was
// written read in that language; codes, and the JSON's keys and values but
// for its messages, are the same in both.
#include "package_image.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// The tests run the tool with LC_ALL=C; these replace it.
const std::string kChineseLang = "unset LC_ALL; export LANG=zh_CN.UTF-8; ";

// Compared with the whole of standard error, so an extra line or a changed word fails. The Chinese
// twin reports the same failure.
const char* const kMissingEnglish =
    "tessarwick-pack: error: cannot read \"missing.exe\": there is no such file or directory: check the path\n";
const char* const kMissingChinese = "tessarwick-pack: 错误：无法读取 \"missing.exe\"：文件或文件夹不存在：请检查路径\n";

// Every row inspects the same missing file, so only the choice of language can change the message.
// The rows go from the option down through the locale variables, and those that set two sources
// show which one wins.
TEST(Language, TheOptionAndThenTheLocaleChooseIt) {
    test::ScratchDir dir;
    const struct {
        const char* name;
        std::string setup;
        Args args;
        const char* err;
    } cases[] = {
        {"the C locale", "", {"inspect", "missing.exe"}, kMissingEnglish},
        {"--lang zh before the command", "", {"--lang", "zh", "inspect", "missing.exe"}, kMissingChinese},
        {"--lang=zh among the options", "", {"inspect", "--lang=zh", "missing.exe"}, kMissingChinese},
        {"LANG", kChineseLang, {"inspect", "missing.exe"}, kMissingChinese},
        {"LANG of Taiwan", "unset LC_ALL; export LANG=zh_TW.UTF-8; ", {"inspect", "missing.exe"}, kMissingChinese},
        {"an empty LC_ALL is not set", "export LC_ALL= LANG=zh_CN.UTF-8; ", {"inspect", "missing.exe"},
         kMissingChinese},
        {"LC_MESSAGES over LANG", "unset LC_ALL; export LANG=en_US.UTF-8 LC_MESSAGES=zh_CN.UTF-8; ",
         {"inspect", "missing.exe"}, kMissingChinese},
        {"LC_ALL over LC_MESSAGES", "export LC_ALL=en_US.UTF-8 LC_MESSAGES=zh_CN.UTF-8; ", {"inspect", "missing.exe"},
         kMissingEnglish},
        {"--lang en over LANG", kChineseLang, {"--lang", "en", "inspect", "missing.exe"}, kMissingEnglish},
    };
    // The setup text is shell code run ahead of the tool. Each row's setup must therefore deal
    // with LC_ALL, by unsetting, emptying or replacing it, before a lower variable can count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ToolResult result = run_tool(dir.path(), c.args, c.setup);
        // A file that cannot be read is a failure, code 1; code 2 is kept for usage errors, as the
        // next test shows.
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, c.err);
    }
}

// A language option that is wrong, lacks its value or is repeated chooses nothing, so its error
// reads in the locale's English. In the last row --lang zh stands where the value of --output
// should be: it is reported as such, and still makes the message Chinese.
TEST(Language, ItsUsageErrorsAreUsageErrors) {
    test::ScratchDir dir;
    const struct {
        Args args;
        const char* err;
    } cases[] = {
        {{"--lang", "fr", "inspect", "x.exe"},
         "tessarwick-pack: error: option --lang takes en or zh, not \"fr\"\nTry 'tessarwick-pack inspect --help'.\n"},
        {{"inspect", "x.exe", "--lang"}, "tessarwick-pack: error: option --lang needs a value\nTry 'tessarwick-pack "
                                         "inspect --help'.\n"},
        {{"--lang", "zh", "inspect", "--lang", "zh", "x.exe"},  // no language is chosen: the locale's
         "tessarwick-pack: error: option --lang given twice\nTry 'tessarwick-pack inspect --help'.\n"},
        {{"--lang=zh", "build", "--bogus"},
         "tessarwick-pack: 错误：未知选项 --bogus\n请运行 'tessarwick-pack build --help' 查看用法。\n"},
        {{"build", "--output", "--lang", "zh"},
         "tessarwick-pack: 错误：选项 --output 需要一个值，但紧跟其后的是 --lang；如果值以短横线开头，请写成 "
         "--output=VALUE\n请运行 'tessarwick-pack build --help' 查看用法。\n"},
    };
    for (const auto& c : cases) {
        // The label is the first two arguments, so every row needs at least two.
        SCOPED_TRACE(c.args.front() + " " + c.args[1]);
        // No setup is passed, which leaves the C locale as the fallback for rows that choose no
        // language.
        const test::ToolResult result = run_tool(dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.err, c.err);
    }
}

// A work folder with a stub, metadata with a warning, programs, a client
// the launcher rejects, a file that is no PE image and a folder.
struct Workshop {
    test::ScratchDir dir;

    // Each file serves a certain outcome. The misspelt key in warn.txt gives a warning but no
    // error, so a build with both programs still succeeds. The notes.exe file begins with MM, one
    // letter away from the MZ signature, and is refused as a stub. The header version 2 in
    // damaged.exe is one the launcher does not support.
    Workshop() {
        write_bytes(dir / "stub.exe", test::launcher_stub());
        write_bytes(dir / "warn.txt", "product_name=Game\nversoin=2.0\n");
        write_bytes(dir / "cleanup.txt", "product_name=Game\ncleanup=1\n");
        write_bytes(dir / "shield.exe", test::windows_program("-shield"));
        write_bytes(dir / "launcher.exe", test::windows_program("-launcher"));
        write_bytes(dir / "notes.exe", std::string(4096, 'M'));
        test::PackageImage client;
        client.entries = {{"shield.exe", "old"}};
        client.header_version = 2;
        write_bytes(dir / "damaged.exe", client.build());
        std::filesystem::create_directory(dir / "folder");
    }
};

// Puts --lang zh before the command and always writes out.exe; the programs follow as plain
// arguments and are packed under their own file names. Leaving launcher.exe out of the list is
// what provokes the missing program error.
Args build(const std::string& stub, const std::string& metadata, const Args& programs) {
    Args args = {"--lang", "zh", "build", "--stub", stub, "--metadata", metadata, "--output", "out.exe"};
    args.insert(args.end(), programs.begin(), programs.end());
    return args;
}

// The rows share one workshop and run in order, so out.exe from the first build is still there in
// later rows. Add no check that depends on its absence. The last two rows show that version and
// help text begin the same under Chinese.
TEST(Language, FindingsFailuresAndWhatWasWrittenReadInChinese) {
    Workshop shop;
    const struct {
        const char* name;
        Args args;
        int exit_code;
        std::string err;  // a part of standard error
        // Left out in rows that fail, where the empty string asks nothing of standard output.
        std::string out = "";  // the start of standard output
    } cases[] = {
        {"a warning", build("stub.exe", "warn.txt", {"shield.exe", "launcher.exe"}), 0,
         "tessarwick-pack: 警告：启动器不读取键 \"versoin\"；你是不是要写 \"version\"？启动器会忽略它 [key-misspelt]\n",
         "已写入 \"out.exe\"（"},
        {"an error and the refusal", build("stub.exe", "warn.txt", {"shield.exe"}), 1,
         "tessarwick-pack: 错误：launcher_name \"launcher.exe\"（默认）指向的文件不在包中；启动器将停止并显示 "
         "\"payload 缺少登录器或盾程序\"。包中有 \"shield.exe\"；请在元数据中把 launcher_name "
         "设为该程序在包中的名称，或把该程序以 \"launcher.exe\" 为名打包 [program-missing]\n"
         "tessarwick-pack: 错误：1 个错误；未写入任何文件（使用 --allow-broken-client 仍可生成）\n"},
        {"the launcher's own message, which is Chinese already", {"--lang", "zh", "inspect", "damaged.exe"}, 1,
         "tessarwick-pack: 错误：启动器拒绝 \"damaged.exe\"：不支持的 payload 版本\n"},
        {"a stub that is no PE image", build("notes.exe", "warn.txt", {"shield.exe", "launcher.exe"}), 1,
         "tessarwick-pack: 错误：存根 \"notes.exe\"：不是有效的 PE 映像：开头没有 MZ 签名\n"},
        {"a folder to read", build("stub.exe", "folder", {"shield.exe", "launcher.exe"}), 1,
         "tessarwick-pack: 错误：无法读取 \"folder\"：这是文件夹，不是文件：请指定一个文件\n"},
        {"a folder to write", {"--lang", "zh", "init", "--force", "--output", "folder"}, 1,
         "tessarwick-pack: 错误：输出 \"folder\" 是文件夹；请指定普通文件或新路径\n"},
        {"a starter written", {"init", "--lang", "zh", "--output", "game.txt"}, 0, "", "已写入 \"game.txt\"（"},
        {"a program named in a sentence, with no space between Chinese characters",
         build("stub.exe", "cleanup.txt", {"shield.exe", "launcher.exe"}), 0,
         "如果先启动的盾程序 \"shield.exe\" 那时仍在从该文件夹运行（盾程序通常如此），删除就会失败，玩家会看到文件系统"
         "错误和退出代码 1。只有当盾程序 \"shield.exe\" 总是在那之前结束时，这样才安全 [cleanup-classic-mode]\n",
         "已写入 \"out.exe\"（"},
        {"the version", {"--version", "--lang", "zh"}, 0, "", "tessarwick-pack "},
        {"the help", {"--help", "--lang=zh"}, 0, "", "usage: tessarwick-pack "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ToolResult result = run_tool(shop.dir.path(), c.args);
        EXPECT_EQ(result.exit_code, c.exit_code);
        // The expected text may stand anywhere, since other findings can come before or after it;
        // an empty one matches whatever was written.
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(result.out.rfind(c.out, 0), 0u) << result.out;
    }
}

TEST(Language, JsonKeepsItsCodesAndGivesItsMessagesInTheChosenLanguage) {
    // The queries are Python expressions, so without the interpreter the test is skipped, not
    // failed.
    if (!test::have_python()) GTEST_SKIP() << "python3 is needed to read the JSON";
    Workshop shop;
    // The misspelt key and the absent launcher.exe give this client one warning and one error. The
    // option --allow-broken-client is needed for it to be written at all, and makes the exit code
    // 0.
    ASSERT_EQ(run_tool(shop.dir.path(), {"build", "--stub", "stub.exe", "--metadata", "warn.txt", "--output",
                                         "out.exe", "--allow-broken-client", "shield.exe"})
                  .exit_code,
              0);
    // Both runs inspect the same file and differ only in locale, so any difference between the
    // reports comes from the language.
    const test::ToolResult english = run_tool(shop.dir.path(), {"inspect", "--json", "out.exe"});
    const test::ToolResult chinese = run_tool(shop.dir.path(), {"inspect", "--json", "out.exe"}, kChineseLang);
    EXPECT_EQ(chinese.exit_code, english.exit_code);
    // In an expression, d is the parsed report. The result comes back as JSON text, which is why
    // expected strings carry their own quotes.
    const auto query = [&](const std::string& json, const std::string& expression) {
        return test::json_query(shop.dir.path(), json, expression);
    };
    EXPECT_EQ(query(english.out, "d['language']"), "\"en\"");
    EXPECT_EQ(query(chinese.out, "d['language']"), "\"zh\"");
    const std::string codes = "[f['code'] for f in d['findings']]";
    // The order counts as well: the first finding is the misspelt key, which the message checks
    // below read by index 0.
    EXPECT_EQ(query(chinese.out, codes), "[\"key-misspelt\", \"program-missing\"]");
    EXPECT_EQ(query(english.out, codes), query(chinese.out, codes));
    // Drops the language and findings keys from the report, then adds the findings back without
    // their messages. What is left must be equal, so a new key that is translated would fail here.
    const std::string all_but_messages =
        "[{k: v for k, v in d.items() if k != 'language' and k != 'findings'}, "
        "[{k: v for k, v in f.items() if k != 'message'} for f in d['findings']]]";
    EXPECT_EQ(query(english.out, all_but_messages), query(chinese.out, all_but_messages));
    // The quotes inside the message are escaped twice, once for JSON and once for C++.
    EXPECT_EQ(query(english.out, "d['findings'][0]['message']"),
              "\"key \\\"versoin\\\" is not one the launcher reads; did you mean \\\"version\\\"? The launcher ignores "
              "it\"");
    // The comparison is made inside Python and yields true, so the check does not depend on how
    // the query would print Chinese characters.
    EXPECT_EQ(query(chinese.out, "d['findings'][0]['message'] == '启动器不读取键 \"versoin\"；你是不是要写 "
                                 "\"version\"？启动器会忽略它'"),
              "true");
}

}  // namespace
}  // namespace tessarwick
