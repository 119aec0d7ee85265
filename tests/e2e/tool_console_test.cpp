// The Windows build of tessarwick-pack shows UTF-8 on the console while it
// runs, and gives the console back the code page it had: the command prompt
// it ran in reads as before.
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

namespace tessarwick::e2e {
namespace {

TEST(ToolConsole, TheConsoleGetsBackItsCodePageHoweverTheToolEnds) {
    test::ScratchDir dir;
    const std::filesystem::path tool = windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"done", {"--version"}},
        {"failed", {"inspect", windows_path(dir / "missing.exe")}},
        {"usage error", {"build", "--output"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {windows_path(dir / "code-page.txt"), windows_path(tool)};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CommandResult result = run_wine(helper_program("tw-console-code-page"), args, std::chrono::seconds(60));
        ASSERT_EQ(result.exit_status, 0);
        EXPECT_EQ(test::read_file(dir / "code-page.txt"), "850\n");
    }
}

}  // namespace
}  // namespace tessarwick::e2e
