// extract: every place a file goes is checked before anything is written,
// and a file that cannot be written whole is not left behind.
#include "client/reading/client_extraction.h"
#include "package_image.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// What a write beyond a limit on file sizes (EFBIG) says.
const std::string kTooLarge =
    "the file is larger than the file system or a limit on file sizes allows (FAT32 holds at most 4 GiB a file): "
    "choose a drive formatted as NTFS or exFAT, or raise the limit";

// Returns the client's bytes without writing them, so each test picks the file name. That choice
// matters: the case with self.exe works only because the file gets the same name as its one entry.
// Metadata and entries go in as given, in the order passed.
std::string client_of(const std::string& metadata, const std::vector<test::RawEntry>& entries) {
    test::PackageImage image;
    image.stub = test::launcher_stub();
    image.metadata = metadata;
    image.entries = entries;
    return image.build();
}

// Refusals are judged by the exact message and by a snapshot of the whole scratch folder, so a run
// that complains correctly but has already written something still fails. The last run, below the
// loop, is different: its error appears only once the output folder exists.
TEST(Extract, RefusesPlacesItCannotUseBeforeWritingAnything) {
    test::ScratchDir dir;
    write_bytes(dir / "client.exe", client_of("a=1\n", {{"shield.exe", "S"}, {"launcher.exe", "L"}}));
    write_bytes(dir / "self.exe", client_of("", {{"self.exe", "the client's own name"}}));
    // One folder serves three cases: it is the directory given to --metadata, it lets
    // folder/../client.exe resolve to the client, and with --output folder it puts a directory
    // exactly where the entry shield.exe has to go.
    std::filesystem::create_directories(dir / "folder/shield.exe");
    ::mkfifo((dir / "fifo").c_str(), 0644);
    // Except for the out/shield.exe case, each row passes --force, which shows that leave to
    // replace files does not lift these refusals.
    const struct {
        const char* name;
        Args args;
        std::string message;
    } cases[] = {
        {"metadata over the client", {"extract", "--force", "--output", "out", "--metadata", "client.exe", "client.exe"},
         "--metadata \"client.exe\" is the client itself; name another file"},
        {"metadata over the client by another path",
         {"extract", "--force", "--output", "out", "--metadata", "folder/../client.exe", "client.exe"},
         "--metadata \"folder/../client.exe\" is the client itself; name another file"},
        {"metadata where an entry goes", {"extract", "--output", "out", "--metadata", "out/shield.exe", "client.exe"},
         "--metadata \"out/shield.exe\" is where entry \"shield.exe\" goes; name another file"},
        {"metadata onto a folder", {"extract", "--force", "--output", "out", "--metadata", "folder", "client.exe"},
         "--metadata \"folder\" is a directory; name a regular file or a new path"},
        {"metadata onto a FIFO", {"extract", "--force", "--output", "out", "--metadata", "fifo", "client.exe"},
         "--metadata \"fifo\" is a FIFO (named pipe); name a regular file or a new path"},
        {"entry over the client", {"extract", "--force", "--output", ".", "self.exe"},
         "entry \"self.exe\" would be written over the client \"self.exe\"; extract into another folder"},
        {"entry onto a folder", {"extract", "--force", "--output", "folder", "client.exe"},
         "entry \"shield.exe\" goes to \"folder/shield.exe\", which is a directory; remove it or extract into another "
         "folder"},
    };
    // Taken once, after the fixtures are in place. The cases share the folder, so something
    // written by one case also makes the later comparisons fail; the first failing trace is the
    // one to look at.
    const auto before = test::snapshot(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ToolResult result = run_tool(dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, "tessarwick-pack: error: " + c.message + "\n");
        EXPECT_EQ(test::snapshot(dir.path()), before);
    }

    // Kept out of the table because this run does leave something behind, the folder out, and the
    // snapshot comparison would reject that.
    const test::ToolResult bad_metadata_path =
        run_tool(dir.path(), {"extract", "--output", "out", "--metadata", "missing/meta.txt", "client.exe"});
    EXPECT_EQ(bad_metadata_path.exit_code, 1);
    EXPECT_EQ(bad_metadata_path.err, "tessarwick-pack: error: cannot write \"missing/meta.txt\": there is no such file "
                                     "or directory: check the path\n");
    // is_empty throws when the path does not exist, so this line also relies on the tool creating
    // out before it opens the metadata file.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out")) << "entries were written before the metadata failed";
}

TEST(Extract, AFailedWriteNamesTheFileAndLeavesNoPartOfIt) {
    // Files may grow to 32 KiB here; a write beyond fails with EFBIG.
    const std::string limit = "trap '' XFSZ; ulimit -f 64; ";
    // 1,048,576 bytes, 32 times the limit of 32,768, so the file cannot be completed. The trap in
    // the prefix makes the tool inherit an ignored SIGXFSZ; without it the signal would end the
    // process before it could report EFBIG.
    const std::string big(1 << 20, 'B');
    // The position of the big item decides what remains. In the first case small.exe precedes it
    // and stays, while last.exe follows it and is never written; in the second the metadata is the
    // big item and comes first, so not even small.exe appears.
    const struct {
        const char* name;
        std::string client;
        Args args;
        std::string message;
        std::vector<std::string> files;  // in out/ afterwards
    } cases[] = {
        {"an entry", client_of("", {{"small.exe", "S"}, {"big.exe", big}, {"last.exe", "L"}}),
         {"extract", "--output", "out", "client.exe"}, "cannot write \"out/big.exe\": " + kTooLarge, {"small.exe"}},
        {"the metadata, written before any entry", client_of(big, {{"small.exe", "S"}}),
         {"extract", "--output", "out", "--metadata", "out/meta.txt", "client.exe"},
         "cannot write \"out/meta.txt\": " + kTooLarge, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, as the first one leaves out/small.exe behind and the second
        // expects out to be empty.
        test::ScratchDir dir;
        write_bytes(dir / "client.exe", c.client);
        const test::ToolResult result = run_tool(dir.path(), c.args, limit);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, std::string("tessarwick-pack: error: ") + c.message + "\n");
        // directory_iterator gives names in no fixed order. The comparison holds because no case
        // expects more than one file; a case with two would have to sort them first.
        std::vector<std::string> files;
        for (const auto& item : std::filesystem::directory_iterator(dir / "out")) {
            files.push_back(item.path().filename().string());
        }
        EXPECT_EQ(files, c.files);
        if (!files.empty()) {
            EXPECT_EQ(read_file(dir / "out/small.exe"), "S");
        }
    }
}

// The same size limit applied to build. Both the final name and the one ending in .partial are
// checked, since an unfinished file could remain under either.
TEST(Extract, AFailedBuildLeavesNoTemporaryFile) {
    test::ScratchDir dir;
    write_bytes(dir / "stub.exe", test::launcher_stub());
    write_bytes(dir / "meta.txt", "");
    // This is a run of one letter and not a program, hence --allow-broken-client below: the run
    // has to get as far as writing the output for the limit to matter.
    write_bytes(dir / "big.exe", std::string(1 << 20, 'B'));
    const test::ToolResult result =
        run_tool(dir.path(), {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "out.exe",
                              "--allow-broken-client", "big.exe"},
                 "trap '' XFSZ; ulimit -f 64; ");
    EXPECT_EQ(result.exit_code, 1);
    // Searched for within the error output instead of compared with all of it, so other lines may
    // stand beside the error.
    EXPECT_NE(result.err.find("tessarwick-pack: error: cannot write \"out.exe\": " + kTooLarge + "\n"), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.exe"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.exe.partial"));
}

// Calls extract_client directly, because the pairs handed to the progress callback cannot be
// observed through the tool's output.
TEST(Extract, ReportsProgressOverEveryByteItWrites) {
    test::ScratchDir dir;
    const std::string metadata = "product_name=Game\n";
    const std::string big(3 << 20, 'B');
    write_bytes(dir / "client.exe", client_of(metadata, {{"big.exe", big}, {"empty.exe", ""}, {"small.exe", "S"}}));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    client::ExtractRequest request;
    request.client = dir / "client.exe";
    request.folder = dir / "out";
    request.metadata_out = dir / "meta.txt";
    request.progress = [&](std::uint64_t done, std::uint64_t total) { calls.emplace_back(done, total); };
    client::extract_client(request);

    // 18 bytes of metadata, 3,145,728 of big.exe and 1 of small.exe make 3,145,747; empty.exe adds
    // nothing. Metadata therefore counts towards progress just as entries do.
    const std::uint64_t total = metadata.size() + big.size() + 1;
    // An ASSERT, because calls.back() further down is undefined on an empty vector.
    ASSERT_GE(calls.size(), 4u);  // the big entry in pieces, then the end
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].second, total);
        if (i > 0) {
            // Equal neighbours are allowed, so a step that adds no bytes may still report; only a
            // step backwards is an error.
            EXPECT_GE(calls[i].first, calls[i - 1].first);
        }
    }
    EXPECT_EQ(calls.back().first, total);
    EXPECT_EQ(read_file(dir / "out/big.exe"), big);
    EXPECT_EQ(read_file(dir / "meta.txt"), metadata);
}

}  // namespace
}  // namespace tessarwick
