// What the checks refuse as errors really fails under Windows' file rules
// (here Wine's): an entry named as a device never becomes a file of the
// run folder, and an entry Windows takes for client.generated.ini replaces
// the configuration the launcher wrote for the agent. The clients are
// built with the errors allowed, as an operator's --allow-broken-client.
#include "client/reading/client_inspection.h"
#include "launcher_session.h"
#include "wine.h"

namespace tessarwick::e2e {
namespace {

using EntryNames = LauncherTest;

// Whether inspect finds the error `code` in `client`.
bool has_error(const std::filesystem::path& client, const std::string& code) {
    for (const client::Finding& finding : client::inspect_client(client, {}).findings) {
        if (finding.code == code && finding.severity == client::Severity::error) return true;
    }
    return false;
}

TEST_F(EntryNames, AnEntryNamedAsADeviceStopsTheRunOrIsLostInTheDevice) {
    // Wine, unlike Windows, does not take the superscript COM¹ and LPT¹ for
    // devices; the native tests hold the checks to Windows' rule.
    const struct {
        const char* name;
        bool stops;  // the launcher stops with its message; otherwise the run goes on without the file
    } cases[] = {{"con .dat", true}, {"CONOUT$", true}, {"nul .exe", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path client =
            build_client("product_name=Devices\n", {fake("shield.exe"), fake("launcher.exe"), file(c.name, "data")});
        EXPECT_TRUE(has_error(client, "entry-name-device"));
        const RunResult result = run(client);
        if (c.stops) {
            EXPECT_EQ(reported_failure(result), "无法释放 payload 文件");
        } else {
            EXPECT_EQ(result.exit_code, 0u);
            EXPECT_TRUE(result.boxes.empty());
        }
        EXPECT_EQ(tree(workspace("Devices", result.pid)),
                  (std::vector<std::string>{"client.generated.ini", "launcher.exe", "shield.exe"}));
    }
}

TEST_F(EntryNames, AnEntryTakenForTheRuntimeConfigurationReplacesIt) {
    const std::filesystem::path client = build_client(
        "product_name=Config\n", {fake("shield.exe"), fake("launcher.exe"), file("CLIENT.GENERATED.INI", "packaged")});
    EXPECT_TRUE(has_error(client, "entry-name-runtime-config"));
    const RunResult result = run(client);
    EXPECT_EQ(result.exit_code, 0u);
    const std::filesystem::path root = workspace("Config", result.pid);
    EXPECT_EQ(tree(root), (std::vector<std::string>{"client.generated.ini", "launcher.exe", "shield.exe"}));
    EXPECT_EQ(read_file(root / "client.generated.ini"), "packaged");
}

}  // namespace
}  // namespace tessarwick::e2e
