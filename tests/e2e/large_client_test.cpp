// A client of more than 4 GiB, past the 2^31 and 2^32 limits of the
// platform's read and write calls: tessarwick-pack builds, inspects and
// extracts it, and the launcher starts it under Wine and extracts every
// entry byte for byte. The large program is a sparse file with marker
// bytes where an error in a size or an offset would show; the client and
// the extracted copies are dense (about 9 GB at a time), removed at the end.
#include "tool_run.h"
#include "launcher_session.h"
#include "platform/sha256.h"
#include "wine.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kLargeSize = 4 * kGiB + 5'000'007;  // odd, so the last read and write are short

struct Marker {
    std::uint64_t offset;
    std::string bytes;
};

// Where the large program is not zero: its start, across the 2^31 and 2^32
// boundaries, and its very end.
const std::vector<Marker> kMarkers = {
    {0, "first bytes of the large program"},
    {2 * kGiB - 8, "<across 2^31  >"},
    {4 * kGiB - 8, "<across 2^32  >"},
    {kLargeSize - 16, "very last bytes!"},
};

std::string bytes_at(const fs::path& path, std::uint64_t offset, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

void write_large_program(const fs::path& path) {
    std::ofstream(path, std::ios::binary).close();
    fs::resize_file(path, kLargeSize);
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    for (const Marker& marker : kMarkers) {
        out.seekp(static_cast<std::streamoff>(marker.offset));
        out.write(marker.bytes.data(), static_cast<std::streamsize>(marker.bytes.size()));
    }
    ASSERT_TRUE(out.good());
}

// The copy has the size of the large program and its bytes around every
// marker (a page on either side) and at its end.
void expect_large_copy(const fs::path& copy, const fs::path& source) {
    SCOPED_TRACE(copy.string());
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), kLargeSize);
    for (const Marker& marker : kMarkers) {
        EXPECT_EQ(bytes_at(copy, marker.offset, marker.bytes.size()), marker.bytes);
        const std::uint64_t from = marker.offset < 4096 ? 0 : marker.offset - 4096;
        EXPECT_TRUE(bytes_at(copy, from, 8192) == bytes_at(source, from, 8192))
            << "the bytes differ around " << marker.offset;
    }
    EXPECT_TRUE(bytes_at(copy, kLargeSize - 8192, 8192) == bytes_at(source, kLargeSize - 8192, 8192))
        << "the last bytes differ";
}

class LargeClient : public LauncherTest {
protected:
    // Gigabytes: never left behind, whatever the outcome.
    void TearDown() override { fs::remove_all(dir()); }
};

TEST_F(LargeClient, BuiltInspectedExtractedAndStartedUnderWine) {
    const fs::path large = dir() / "inputs" / "large.dat";
    ASSERT_NO_FATAL_FAILURE(write_large_program(large));
    test::write_bytes(dir() / "metadata.txt", "shield_wait_ms=0\n");
    const std::string fake = helper_program("tw-fake").string();
    const std::string fake_bytes = read_file(fake);
    const std::string fake_sha256 = platform::sha256_hex(fake_bytes);  // compared as hashes: short failure reports
    // The game launcher comes after the large program: its bytes lie beyond 4 GiB.
    const test::ToolResult built =
        test::run_tool(dir(), {"build", "--stub", launcher_stub().string(), "--metadata", "metadata.txt", "--output",
                               "client.exe", "--entry", "shield.exe=" + fake, large.string(), "--entry",
                               "launcher.exe=" + fake});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_NE(built.err.find("warning: players need about 4.1 GiB of free memory to start this client"),
              std::string::npos)
        << built.err;
    const fs::path client = dir() / "client.exe";
    const std::uint64_t client_size = fs::file_size(client);
    ASSERT_GT(client_size, kLargeSize);

    const test::ToolResult inspected = test::run_tool(dir(), {"inspect", "--json", "client.exe"});
    ASSERT_EQ(inspected.exit_code, 0) << inspected.err;
    if (test::have_python()) {
        EXPECT_EQ(test::json_query(dir(), inspected.out,
                                   "[d['file_size'], d['package_offset'] + d['package_length'],"
                                   " [[e['name'], e['size']] for e in d['entries']], d['entries'][2]['sha256']]"),
                  "[" + std::to_string(client_size) + ", " + std::to_string(client_size - 32) +
                      ", [[\"shield.exe\", " + std::to_string(fake_bytes.size()) + "], [\"large.dat\", " +
                      std::to_string(kLargeSize) + "], [\"launcher.exe\", " + std::to_string(fake_bytes.size()) +
                      "]], \"" + fake_sha256 + "\"]");
    }

    const test::ToolResult extracted = test::run_tool(dir(), {"extract", "--output", "extracted", "client.exe"});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.err;
    expect_large_copy(dir() / "extracted" / "large.dat", large);
    EXPECT_EQ(platform::sha256_hex(read_file(dir() / "extracted" / "launcher.exe")), fake_sha256);
    fs::remove_all(dir() / "extracted");  // room for the launcher's copy

    RunOptions options;
    options.timeout = std::chrono::minutes(10);
    const RunResult result = run(client, options);
    EXPECT_EQ(result.exit_code, 0u);
    for (const MessageBoxSeen& box : result.boxes) ADD_FAILURE() << "message box: " << box.text;
    result.started("shield.exe");
    result.started("launcher.exe");
    const fs::path root = workspace("Tessarwick", result.pid);
    EXPECT_EQ(tree(root), (std::vector<std::string>{"client.generated.ini", "large.dat", "launcher.exe", "shield.exe"}));
    EXPECT_EQ(platform::sha256_hex(read_file(root / "shield.exe")), fake_sha256);
    EXPECT_EQ(platform::sha256_hex(read_file(root / "launcher.exe")), fake_sha256);
    expect_large_copy(root / "large.dat", large);
}

}  // namespace
}  // namespace tessarwick::e2e
