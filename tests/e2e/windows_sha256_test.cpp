// The Windows tessarwick-pack hashes with Windows CNG, the native one with
// OpenSSL. Run for real under Wine, the Windows tool's inspect must give
// the published digests of the standard messages, and the native tool's
// digests for every entry of the same client.
#include "../cli/tool_run.h"
#include "launcher_session.h"
#include "wine.h"

#include <iterator>

namespace tessarwick::e2e {
namespace {

using WindowsSha256 = LauncherTest;

// The digests of every entry, in the order of the client's file table.
std::string digests(const std::filesystem::path& dir, const std::string& json) {
    return test::json_query(dir, json, "[e['sha256'] for e in d['entries']]");
}

TEST_F(WindowsSha256, InspectUnderWineGivesThePublishedDigestsAndTheNativeToolsOnes) {
    if (!test::have_python()) GTEST_SKIP() << "python3 reads the JSON";
    // FIPS 180-4's examples, the empty message, a million 'a', and an entry
    // of odd size that takes several of inspect's reads.
    std::string noise(3 * 1024 * 1024 + 1, '\0');
    std::uint32_t state = 1;
    for (char& byte : noise) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
    const struct {
        const char* name;
        std::string bytes;
        const char* digest;  // published, where there is one
    } cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448-bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896-bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"million-a", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {"noise", noise, nullptr},
    };
    std::vector<pack::EntrySource> entries;
    for (const auto& c : cases) entries.push_back(file(c.name, c.bytes));
    const std::filesystem::path client = build_client("product_name=Hashes\n", entries);

    const test::ToolResult native = test::run_tool(dir(), {"inspect", "--json", client.string()});
    ASSERT_EQ(native.exit_code, 0) << native.err;
    const std::filesystem::path windows_out = dir() / "windows-inspect.json";
    const CommandResult windows = run_wine(windows_bin() / "tools" / "cli" / "tessarwick-pack.exe",
                                           {"inspect", "--json", windows_path(client)}, std::chrono::seconds(120),
                                           windows_out);
    ASSERT_FALSE(windows.timed_out);
    ASSERT_EQ(windows.exit_status, 0);

    const std::string windows_json = test::read_file(windows_out);
    EXPECT_EQ(digests(dir(), windows_json), digests(dir(), native.out));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].digest == nullptr) continue;
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(test::json_query(dir(), windows_json, "d['entries'][" + std::to_string(i) + "]['sha256']"),
                  "\"" + std::string(cases[i].digest) + "\"");
    }
}

}  // namespace
}  // namespace tessarwick::e2e
