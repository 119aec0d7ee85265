// The Windows build of tessarwick-pack interrupted by Ctrl+C while it
// writes a client: Wine turns SIGINT into the console's Ctrl+C event, which
// the tool answers by removing its temporary file before it ends.
#include "sparse_files.h"
#include "launcher_session.h"
#include "wine.h"

#include <signal.h>

namespace tessarwick::e2e {
namespace {

using ToolUnderWine = LauncherTest;

constexpr int kControlCExitLowByte = 0x3A;  // STATUS_CONTROL_C_EXIT, as far as an exit status holds it

TEST_F(ToolUnderWine, CtrlCWhileBuildingLeavesNoTemporaryFile) {
    test::write_bytes(dir() / "meta.txt", "");
    test::write_bytes(dir() / "Game.exe", "an earlier client");
    test::write_sparse(dir() / "huge.exe", test::kSparseSize);
    bool writing = false;
    WineRun interrupt_once_writing;
    interrupt_once_writing.meanwhile = [&](int child) {
        writing = test::wait_for_data(dir() / "Game.exe.partial");
        ::kill(child, SIGINT);
    };
    const CommandResult result = run_wine(
        windows_bin() / "tools" / "cli" / "tessarwick-pack.exe",
        {"build", "--stub", windows_path(launcher_stub()), "--metadata", windows_path(dir() / "meta.txt"), "--output",
         windows_path(dir() / "Game.exe"), "--allow-broken-client", "--entry",
         "launcher.exe=" + windows_path(dir() / "huge.exe")},
        std::chrono::minutes(2), interrupt_once_writing);
    ASSERT_TRUE(writing);
    ASSERT_FALSE(result.timed_out);
    EXPECT_EQ(result.exit_status, kControlCExitLowByte);
    EXPECT_FALSE(std::filesystem::exists(dir() / "Game.exe.partial"));
    EXPECT_EQ(read_file(dir() / "Game.exe"), "an earlier client");
}

}  // namespace
}  // namespace tessarwick::e2e
