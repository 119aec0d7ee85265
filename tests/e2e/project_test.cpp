// The Windows tessarwick-pack builds a project as the native tool does:
// a project in a folder with a Chinese name, its paths relative to it,
// built with --set under Wine, gives the native tool's bytes, and diff
// finds the two the same; the project is never written over.
#include "tool_run.h"
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

namespace tessarwick::e2e {
namespace {

TEST(Project, TheWindowsToolBuildsTheNativeToolsBytes) {
    test::ScratchDir dir;
    const std::filesystem::path project = dir.path() / std::filesystem::u8path("天空项目");
    std::filesystem::create_directories(project / "bin");
    std::filesystem::copy_file(launcher_stub(), project / "Tessarwick.Launcher.exe");
    std::filesystem::copy_file(helper_program("tw-fake"), project / "bin" / "shield.exe");
    std::filesystem::copy_file(helper_program("tw-minimal"), project / "bin" / std::filesystem::u8path("登录器.exe"));
    test::write_bytes(project / "game.txt", "product_name=天空\r\nversion=2.1\r\n");
    test::write_bytes(project / "game.twproj",
                      "stub = \"Tessarwick.Launcher.exe\"\nmetadata = \"game.txt\"\noutput = \"out/天空.exe\"\n"
                      "[[program]]\nname = \"shield.exe\"\nsource = \"bin/shield.exe\"\n"
                      "[[program]]\nname = \"launcher.exe\"\nsource = \"bin/登录器.exe\"\n");
    std::filesystem::create_directories(project / "out");
    std::filesystem::create_directories(dir / "native");  // the same file name, in the version information

    const test::ToolResult native = test::run_tool(
        dir.path(), {"build", "--stub", "天空项目/Tessarwick.Launcher.exe", "--metadata", "天空项目/game.txt",
                     "--output", "native/天空.exe", "--entry", "shield.exe=天空项目/bin/shield.exe", "--entry",
                     "launcher.exe=天空项目/bin/登录器.exe", "--set", "channel=cn"});
    ASSERT_EQ(native.exit_code, 0) << native.err;

    const std::filesystem::path tool = windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
    WineRun in_dir;
    in_dir.working_dir = dir.path();
    const CommandResult built =
        run_wine(tool, {"build", "天空项目\\game.twproj", "--set", "channel=cn"}, std::chrono::seconds(60), in_dir);
    ASSERT_FALSE(built.timed_out);
    ASSERT_EQ(built.exit_status, 0);
    EXPECT_EQ(test::read_file(project / "out" / std::filesystem::u8path("天空.exe")),
              test::read_file(dir / "native" / std::filesystem::u8path("天空.exe")));

    const CommandResult compared =
        run_wine(tool, {"diff", "--json", "native/天空.exe", "天空项目/game.twproj", "--set", "channel=cn"},
                 std::chrono::seconds(60), in_dir);
    ASSERT_FALSE(compared.timed_out);
    EXPECT_EQ(compared.exit_status, 0);

    // The project in other letters is the same file on Windows: never the output.
    const std::string project_text = test::read_file(project / "game.twproj");
    const CommandResult over_project = run_wine(
        tool, {"build", "天空项目\\game.twproj", "--output", "天空项目\\GAME.TWPROJ"}, std::chrono::seconds(60), in_dir);
    ASSERT_FALSE(over_project.timed_out);
    EXPECT_EQ(over_project.exit_status, 1);
    EXPECT_EQ(test::read_file(project / "game.twproj"), project_text);
}

}  // namespace
}  // namespace tessarwick::e2e
