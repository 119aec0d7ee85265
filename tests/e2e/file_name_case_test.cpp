// The Windows build compares file names with the system's own comparison,
// the native build with a table from the Unicode data: both must give the same verdict on every pair
// of the table, so that build and inspect refuse the same clients on both.
#include "file_name_pairs.h"
#include "package/wide_text.h"
#include "platform/file_name_case.h"
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

namespace tessarwick::e2e {
namespace {

TEST(FileNameCase, WindowsAndTheNativeBuildAgreeOnEveryPair) {
    test::ScratchDir dir;
    std::string pairs;
    for (const test::FileNamePair& pair : test::kFileNamePairs) pairs += pair.a + "\t" + pair.b + "\n";
    test::write_bytes(dir / "pairs.txt", pairs);
    const CommandResult result =
        run_wine(helper_program("tw-file-names"), {windows_path(dir / "pairs.txt"), windows_path(dir / "result.txt")},
                 std::chrono::seconds(60));
    ASSERT_EQ(result.exit_status, 0);
    const std::string verdicts = test::read_file(dir / "result.txt");
    ASSERT_EQ(verdicts.size(), 2 * std::size(test::kFileNamePairs)) << verdicts;
    for (std::size_t i = 0; i < std::size(test::kFileNamePairs); ++i) {
        const test::FileNamePair& pair = test::kFileNamePairs[i];
        SCOPED_TRACE(pair.what);
        const bool native = platform::same_file_name(utf8_to_wide(pair.a), utf8_to_wide(pair.b));
        EXPECT_EQ(verdicts[2 * i] == '1', native);
        EXPECT_EQ(native, pair.same);
    }
}

// The Windows build of the tool, run as an operator on Windows runs it.
TEST(FileNameCase, TheWindowsToolRefusesTwoProgramsOnOneFile) {
    test::ScratchDir dir;
    const std::string program = windows_path(helper_program("tw-fake"));
    const std::filesystem::path tool = windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
    const struct {
        const char* launcher;
        int exit_status;
    } cases[] = {{"\u00E4.exe", 1}, {"\u00D6.exe", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launcher);
        test::write_bytes(dir / "game.txt", std::string("shield_name=\u00C4.exe\nlauncher_name=") + c.launcher + "\n");
        const CommandResult result = run_wine(
            tool,
            {"build", "--stub", windows_path(launcher_stub()), "--metadata", windows_path(dir / "game.txt"), "--output",
             windows_path(dir / "client.exe"), "--entry", "\u00C4.exe=" + program, "--entry",
             std::string(c.launcher) + "=" + program},
            std::chrono::seconds(60));
        EXPECT_EQ(result.exit_status, c.exit_status);
        EXPECT_EQ(std::filesystem::exists(dir / "client.exe"), c.exit_status == 0);
    }
}

}  // namespace
}  // namespace tessarwick::e2e
