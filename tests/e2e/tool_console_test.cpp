// The Windows build of tessarwick-pack on a console, as an operator sees
// it: its messages in the user's language, Chinese that reads as Chinese,
// what to do when Windows refuses it; and the console gets back the code
// page it had, so that the command prompt the tool ran in reads as before.
#include "package_image.h"
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tessarwick::e2e {
namespace {

std::filesystem::path tool() {
    return windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
}

struct Console {
    std::string code_page;  // the console's after the tool ended
    std::string shown;      // its rows joined, blanks left out: rows end where the console is full
};

// Runs the tool with `args` on a console of code page 850, with `language`
// as the user's interface language (LC_ALL under Wine), and `held` open
// without sharing, when given, as another program keeps a file it uses.
Console run_on_console(const std::filesystem::path& dir, std::vector<std::string> args, const std::string& language,
                       const std::filesystem::path& held = {}) {
    args.insert(args.begin(), {windows_path(dir / "console.txt"), windows_path(tool())});
    if (!held.empty()) args.insert(args.begin(), {"--hold", windows_path(held)});
    WineRun how;
    how.env = {"LC_ALL=" + language};
    const CommandResult result = run_wine(helper_program("tw-console-code-page"), args, std::chrono::seconds(60), how);
    EXPECT_EQ(result.exit_status, 0);
    std::string text = test::read_file(dir / "console.txt");
    const std::size_t line_end = text.find('\n') + 1;
    Console console{text.substr(0, line_end), text.substr(line_end)};
    console.shown.erase(std::remove_if(console.shown.begin(), console.shown.end(),
                                       [](char c) { return c == ' ' || c == '\n'; }),
                        console.shown.end());
    return console;
}

std::string without_blanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

TEST(ToolConsole, TheConsoleShowsTheToolsLanguageAndGetsBackItsCodePageHoweverTheToolEnds) {
    test::ScratchDir dir;
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string language;
        std::string shown;  // a part of what the console shows
    } cases[] = {
        {"done", {"--version"}, "C.UTF-8", "tessarwick-pack "},
        {"failed", {"inspect", windows_path(dir / "missing.exe")}, "C.UTF-8",
         "there is no such file or directory: check the path"},
        {"failed, on a Chinese Windows", {"inspect", windows_path(dir / "missing.exe")}, "zh_CN.UTF-8",
         "文件或文件夹不存在：请检查路径"},
        {"usage error", {"build", "--output"}, "C.UTF-8", "option --output needs a value"},
        {"written, on standard output", {"init", "--lang", "zh", "--force", "--output", windows_path(dir / "game.txt")},
         "C.UTF-8", "已写入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Console console = run_on_console(dir.path(), c.args, c.language);
        EXPECT_EQ(console.code_page, "850\n");
        EXPECT_NE(console.shown.find(without_blanks(c.shown)), std::string::npos) << console.shown;
    }
}

// A file another program has open cannot be written: extracting a client
// over it is refused with what to do, and the file stays as it was.
TEST(ToolConsole, AFileInUseByAnotherProgramIsNamedAsSuchWithWhatToDo) {
    test::ScratchDir dir;
    test::PackageImage client;
    client.entries = {{"shield.exe", "the new shield program"}};
    test::write_bytes(dir / "Game.exe", client.build());
    std::filesystem::create_directories(dir / "out");
    test::write_bytes(dir / "out" / "shield.exe", "the shield program in use");
    const Console console = run_on_console(dir.path(),
                                           {"extract", "--force", "--output", windows_path(dir / "out"),
                                            windows_path(dir / "Game.exe")},
                                           "C.UTF-8", dir / "out" / "shield.exe");
    EXPECT_NE(console.shown.find(without_blanks("shield.exe\": it is in use by another program: close that program (a "
                                                "client you started, say) and try again")),
              std::string::npos)
        << console.shown;
    EXPECT_EQ(test::read_file(dir / "out" / "shield.exe"), "the shield program in use");
}

}  // namespace
}  // namespace tessarwick::e2e
