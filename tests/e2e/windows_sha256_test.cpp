// The Windows tessarwick-pack hashes with Windows CNG, the native one with
// OpenSSL. Run for real under Wine, the Windows tool's inspect must give
// the published digests of the standard messages, and the native tool's
// digests for every entry of the same client.
#include "tool_run.h"
#include "sha256_vectors.h"
#include "launcher_session.h"
#include "wine.h"

namespace tessarwick::e2e {
namespace {

using WindowsSha256 = LauncherTest;

// The digests of every entry, in the order of the client's file table.
std::string digests(const std::filesystem::path& dir, const std::string& json) {
    return test::json_query(dir, json, "[e['sha256'] for e in d['entries']]");
}

TEST_F(WindowsSha256, InspectUnderWineGivesThePublishedDigestsAndTheNativeToolsOnes) {
    if (!test::have_python()) GTEST_SKIP() << "python3 reads the JSON";
    // The published vectors, and an entry of odd size that takes several of
    // inspect's reads.
    std::vector<test::Sha256Vector> cases = test::published_sha256_vectors();
    std::string noise(3 * 1024 * 1024 + 1, '\0');
    std::uint32_t state = 1;
    for (char& byte : noise) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
    cases.push_back({"noise", noise, nullptr});
    std::vector<client::EntrySource> entries;
    for (const test::Sha256Vector& c : cases) entries.push_back(file(c.name, c.message));
    // After them, the programs the launcher looks for, so that inspect finds no error.
    entries.push_back(fake("shield.exe"));
    entries.push_back(fake("launcher.exe"));
    const std::filesystem::path client = build_client("product_name=Hashes\n", entries);

    const test::ToolResult native = test::run_tool(dir(), {"inspect", "--json", client.string()});
    ASSERT_EQ(native.exit_code, 0) << native.err;
    const std::filesystem::path windows_out = dir() / "windows-inspect.json";
    WineRun to_file;
    to_file.output = windows_out;
    const CommandResult windows = run_wine(windows_bin() / "tools" / "cli" / "tessarwick-pack.exe",
                                           {"inspect", "--json", windows_path(client)}, std::chrono::seconds(120),
                                           to_file);
    ASSERT_FALSE(windows.timed_out);
    ASSERT_EQ(windows.exit_status, 0);

    const std::string windows_json = test::read_file(windows_out);
    EXPECT_EQ(digests(dir(), windows_json), digests(dir(), native.out));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (cases[i].digest == nullptr) continue;
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(test::json_query(dir(), windows_json, "d['entries'][" + std::to_string(i) + "]['sha256']"),
                  "\"" + std::string(cases[i].digest) + "\"");
    }
}

}  // namespace
}  // namespace tessarwick::e2e
