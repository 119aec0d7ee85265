// The Windows build of tessarwick-pack shows UTF-8 on the console while it
// runs, so that Chinese reads as Chinese on a Chinese Windows, and gives the
// console back the code page it had: the command prompt it ran in reads as
// before.
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarwick::e2e {
namespace {

TEST(ToolConsole, TheConsoleShowsTheToolsLanguageAndGetsBackItsCodePageHoweverTheToolEnds) {
    test::ScratchDir dir;
    const std::filesystem::path tool = windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string language;  // the user's interface language (LC_ALL under Wine)
        std::string shown;     // a part of what the console shows
    } cases[] = {
        {"done", {"--version"}, "C.UTF-8", "tessarwick-pack "},
        {"failed",
         {"inspect", windows_path(dir / "missing.exe")},
         "C.UTF-8",
         "there is no such file or directory: check the path"},
        {"failed, on a Chinese Windows",
         {"inspect", windows_path(dir / "missing.exe")},
         "zh_CN.UTF-8",
         "文件或文件夹不存在：请检查路径"},
        {"usage error", {"build", "--output"}, "C.UTF-8", "option --output needs a value"},
        {"written, on standard output",
         {"init", "--lang", "zh", "--force", "--output", windows_path(dir / "game.txt")},
         "C.UTF-8",
         "已写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {windows_path(dir / "console.txt"), windows_path(tool)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        WineRun how;
        how.env = {"LC_ALL=" + c.language};
        const CommandResult result =
            run_wine(helper_program("tw-console-code-page"), args, std::chrono::seconds(60), how);
        ASSERT_EQ(result.exit_status, 0);
        const std::string console = test::read_file(dir / "console.txt");
        EXPECT_EQ(console.substr(0, console.find('\n') + 1), "850\n");
        // Rows end where the console is full, blanks and all: compare without them.
        const auto without_blanks = [](std::string text) {
            text.erase(std::remove_if(text.begin(), text.end(), [](char x) { return x == ' ' || x == '\n'; }),
                       text.end());
            return text;
        };
        const std::string shown = without_blanks(console.substr(console.find('\n') + 1));
        EXPECT_NE(shown.find(without_blanks(c.shown)), std::string::npos) << shown;
    }
}

}  // namespace
}  // namespace tessarwick::e2e
