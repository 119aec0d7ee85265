// tessarwick-pack and the launcher agree: a client built and inspected with
// the command-line tool runs under Wine, and the client.generated.ini that
// inspect promised is the file the launcher writes.
#include "tool_run.h"
#include "launcher_session.h"
#include "wine.h"

namespace tessarwick::e2e {
namespace {

using GeneratorRoundTrip = LauncherTest;

// Builds a client with the command-line tool, keeps the configuration that inspect prints, then
// runs the client and compares the file in its run folder with that text. The steps build on one
// another, so the tool's exit codes and the marker are asserted before going on.
TEST_F(GeneratorRoundTrip, InspectShowsTheFileTheLauncherWrites) {
    // The values are written in unusual but accepted forms: CRLF line ends, a signed +0, a quoted
    // argument with a space, and voice listed ahead of game.
    const std::string metadata =
        "product_name=Round Trip\r\nshield_wait_ms=+0\r\nlauncher_args=--realm \"eu 1\"\r\n"
        "nodes=10.0.0.1,10.0.0.2\r\nroute.voice=2,udp,701,998,true\r\nroute.game=1,tcp,700,270,true\r\n";
    test::write_bytes(dir() / "metadata.txt", metadata);
    const std::string fake_program = helper_program("tw-fake").string();
    const test::ToolResult built =
        test::run_tool(dir(), {"build", "--stub", launcher_stub().string(), "--metadata", "metadata.txt", "--output",
                               "client.exe", "--entry", "shield.exe=" + fake_program, "--entry",
                               "launcher.exe=" + fake_program});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(built.err, "");

    const test::ToolResult inspected = test::run_tool(dir(), {"inspect", "client.exe"});
    ASSERT_EQ(inspected.exit_code, 0) << inspected.err;
    // What follows this heading is compared whole, to the end of the output, so inspect has to
    // print the configuration last.
    const std::string marker = "client.generated.ini:\n";
    const std::size_t ini = inspected.out.find(marker);
    ASSERT_NE(ini, std::string::npos) << inspected.out;
    EXPECT_NE(inspected.out.find("  workspace folder: Round Trip_<pid>\n"), std::string::npos) << inspected.out;

    const RunResult result = run(dir() / "client.exe");
    EXPECT_EQ(result.exit_code, 0u);
    EXPECT_EQ(result.programs.size(), 2u);
    const std::filesystem::path root = workspace("Round Trip", result.pid);
    EXPECT_EQ(read_file(root / "client.generated.ini"), inspected.out.substr(ini + marker.size()));
    // The launcher_args text follows the quoted program path with its own quotes intact.
    EXPECT_EQ(result.started("launcher.exe").command_line,
              "\"" + windows_path(root / "launcher.exe") + "\" --realm \"eu 1\"");
}

}  // namespace
}  // namespace tessarwick::e2e
