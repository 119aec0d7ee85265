/*
 * Builds clients and takes them apart again, to show that what goes into a package comes out
 * unchanged. stage writes a stub, metadata and entry files and returns the spec for the library's
 * build_client; read_with_launcher_reader opens the result with the launcher's own reader, and
 * expected_front works out what must stand before the package. Other tests go through the tool
 * instead, with build, inspect and extract. The client's file name is part of its identity, so
 * tests that compare two clients byte for byte give both the same name.
 */
#include "client/building/client_builder.h"
#include "client/building/client_identity.h"
#include "client/text/byte_count.h"
#include "icon_fixture.h"
#include "package/package_reader.h"
#include "package_image.h"
#include "pe/identity_stamp.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "platform/sha256.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::RawEntry;
using test::read_file;
using test::run_tool;
using test::write_bytes;

// Holds its own copies of the metadata and the entries, in the order in which they are packaged.
struct ReadBack {
    std::string metadata;
    std::vector<RawEntry> entries;
};

// What the launcher's reader finds in a client file.
ReadBack read_with_launcher_reader(const std::filesystem::path& client) {
    const std::string image = read_file(client);
    const OpenedPackage package = open_package(image);
    ReadBack back{package.metadata_text, {}};
    // Entries lie one behind the other without an index. read_next_entry moves position on to the
    // following entry, so they can only be read in order, and file_count says when to stop.
    std::uint64_t position = package.first_entry;
    for (std::uint32_t i = 0; i < package.file_count; ++i) {
        const PackageEntry entry = read_next_entry(image, position);
        // The data is copied into a string of its own, because image is local and is gone once the
        // function returns.
        back.entries.push_back({entry.name, std::string(entry.data)});
    }
    return back;
}

// Writes the stub, the metadata and one file per entry, and the spec that
// packages them, as the launcher's own tests would build a client: broken
// clients too.
client::ClientSpec stage(const test::ScratchDir& dir, const std::string& stub, const std::string& metadata,
                         const std::vector<RawEntry>& entries) {
    client::ClientSpec spec;
    // Many cases package just one file or none, which the build would otherwise refuse for the
    // missing launcher or shield program.
    spec.allow_broken = true;
    spec.stub = dir / "stub.exe";
    spec.metadata = dir / "meta.txt";
    // expected_front assumes this file name when it works out the identity, so the two have to
    // change together.
    spec.output = dir / "client.exe";
    write_bytes(spec.stub, stub);
    write_bytes(spec.metadata, metadata);
    // Does not mind a folder that is already there, so stage can be called twice on one scratch
    // folder; the second call writes over the stub, the metadata and the entry files.
    std::filesystem::create_directories(dir / "in");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The inputs are called file0, file1 and so on, whatever the entry is called, so the
        // packaged name can only come from the spec and not from the path.
        const std::filesystem::path path = dir.path() / "in" / ("file" + std::to_string(i));
        write_bytes(path, entries[i].data);
        spec.entries.push_back({entries[i].name, path});
    }
    return spec;
}

// The bare stub the clients here are built from.
std::string pe_stub() {
    return test::launcher_stub();
}

// What a client holds in front of its package: the stub stamped with the
// identity of its metadata and its file name (stage's "client.exe"), except
// for the checksum, which covers the whole client.
std::string expected_front(const std::string& stub, const std::string& metadata, const std::string& client) {
    // The identity is derived from the metadata and the file name through the library's own
    // functions, so this checks that the build applies them and not what they yield; the identity
    // test further down spells the values out.
    std::string front = pe::stamp_identity(
        stub, client::version_info_for(client::identity_from_metadata(parse_metadata(metadata), "client.exe")),
        nullptr);
    // The offset is taken from the stamped image, since that is the one the checksum is stored in.
    // It holds for the client too, which begins with the same headers.
    const std::uint64_t field = pe::parse_pe_image(front).optional_header + pe::kOptCheckSum;
    // The checksum is worked out from the client as built, package included, and leaves out its
    // own field. A wrong value in the client therefore shows as a difference between the client
    // and this front. It is stored as four bytes, lowest first.
    pe::store_le(front, field, pe::pe_checksum(client, field), 4);
    return front;
}

std::string bytes_of_every_value() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Spells out the package byte by byte, so a change of the format is noticed even if the writer and
// the reader change together.
TEST(RoundTrip, BuiltClientHasTheDocumentedBytes) {
    test::ScratchDir dir;
    const std::string stub = pe_stub();
    build_client(stage(dir, stub, "a=1", {{"x.exe", "MZ"}}));
    const std::string client = read_file(dir / "client.exe");

    std::string expected = expected_front(stub, "a=1", client);
    // The trailer below repeats this size as the place where the package starts, so a stub of
    // another size needs both numbers changed.
    ASSERT_EQ(expected.size(), 0xA00u);  // headers, code and the new resource section
    // Lengths are passed explicitly because the literals contain null bytes, at which a plain
    // conversion to a string would stop. After the eight bytes of the signature come two 32-bit
    // numbers, lowest byte first, both 1 here.
    expected += std::string("TWPKG01\0", 8) + std::string("\1\0\0\0", 4) + std::string("\1\0\0\0", 4);
    // The metadata follows its length, a 64-bit 3 for "a=1".
    expected += std::string("\3\0\0\0\0\0\0\0", 8) + "a=1";
    // An entry starts with both lengths, 32 bits for the name (5) and 64 bits for the data (2),
    // and then has the name and the data with nothing between them.
    expected += std::string("\5\0\0\0", 4) + std::string("\2\0\0\0\0\0\0\0", 8) + "x.exe" + "MZ";
    // So far the package has 16 + 11 + 19 = 46 bytes, and two zeros bring it to 48.
    expected += std::string(2, '\0');  // to a multiple of 8, so that signing adds no padding
    expected += std::string("TWPKF01\0", 8) + std::string("\1\0\0\0", 4);
    // The trailer gives the package's start, 0x0A00, and its length, 0x30 or 48 with the two
    // padding bytes counted. The trailer itself has 32 bytes, so the file's length, 2560 + 48 + 32
    // = 2640, is a multiple of 8 as well.
    expected += std::string("\0\x0A\0\0\0\0\0\0", 8) + std::string("\x30\0\0\0\0\0\0\0", 8) + std::string(4, '\0');
    EXPECT_EQ(client, expected);
}

TEST(RoundTrip, LauncherReadsWhatWasPackagedInEveryCase) {
    // Chosen for what a text-minded writer would spoil: nothing at all, null bytes and line ends
    // in metadata, an entry without data, and names beyond ASCII. "..." is an ordinary name here,
    // whereas ".." is refused.
    const struct {
        const char* name;
        std::string metadata;
        std::vector<RawEntry> entries;
    } cases[] = {
        {"no metadata, no files", "", {}},
        {"the classic trio", "agent_enabled=1\nagent_name=tessarwick-agent.exe\n",
         {{"shield.exe", "MZ-shield"}, {"launcher.exe", "MZ-launcher"}, {"tessarwick-agent.exe", "MZ-agent"}}},
        {"metadata with every byte value", bytes_of_every_value(), {{"shield.exe", "MZ"}}},
        {"route example", read_file(test::fixture("route_example.metadata")), {{"launcher.exe", "L"}}},
        {"empty entry", "a=1", {{"empty.dat", ""}}},
        {"names the launcher accepts", "",
         {{"启动器.exe", "1"}, {"...", "2"}, {".hidden", "3"}, {"client.generated.ini", "[mine]\n"},
          {"\xF0\x9F\x8E\xAE.exe", "4"}}},
        {"data with every byte value, larger than the copy buffer", "",
         {{"big.bin", [] {
               std::string data;
               // 5 * 4096 + 7 rounds of 256 bytes are 5244672 bytes, 5 MiB and 1792 more, so the
               // data does not end on a 4096-byte boundary and a last, partly filled piece has to
               // be copied correctly.
               for (int i = 0; i < 5 * 4096 + 7; ++i) data += bytes_of_every_value();
               return data;
           }()}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, because extract refuses to replace files that an earlier
        // case would have left in "out".
        test::ScratchDir dir;
        const client::ClientSpec spec = stage(dir, pe_stub(), c.metadata, c.entries);
        build_client(spec);

        const ReadBack back = read_with_launcher_reader(spec.output);
        EXPECT_EQ(back.metadata, c.metadata);
        // Fatal, because the loop below uses the same index for both lists.
        ASSERT_EQ(back.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(back.entries[i].name, c.entries[i].name);
            EXPECT_EQ(back.entries[i].data, c.entries[i].data);
        }
        const std::string client = read_file(spec.output);
        const std::string front = expected_front(pe_stub(), c.metadata, client);
        // The front is compared apart from the package, so a difference here points at the
        // stamping or the checksum and not at the entries.
        EXPECT_EQ(client.substr(0, front.size()), front);

        const test::ToolResult inspected = run_tool(dir.path(), {"inspect", "client.exe"});
        // Some of these clients lack programs and cannot start. The test does not list which, but
        // demands that the exit code agree with the error count in the report.
        const bool certain_to_fail = inspected.out.find("\nerrors: 0\n") == std::string::npos;
        EXPECT_EQ(inspected.exit_code, certain_to_fail ? 1 : 0) << inspected.err;
        for (const RawEntry& entry : c.entries) {
            // The hash and the size are worked out from the input, so the report is checked
            // against what was packaged and not against what the reader found.
            const std::string line = "  " + platform::sha256_hex(entry.data) + "  " + std::to_string(entry.data.size());
            EXPECT_NE(inspected.out.find(line), std::string::npos) << line;
        }

        // Extracting must succeed for clients that inspect fails as well, since it only needs a
        // readable package.
        const test::ToolResult extracted = run_tool(dir.path(), {"extract", "--output", "out", "client.exe"});
        EXPECT_EQ(extracted.exit_code, 0) << extracted.err;
        for (const RawEntry& entry : c.entries) EXPECT_EQ(read_file(dir / ("out/" + entry.name)), entry.data);
    }
}

TEST(RoundTrip, BuildInspectExtractAndBuildAgainFromTheCommandLine) {
    test::ScratchDir dir;
    write_bytes(dir / "Tessarwick.Launcher.exe", pe_stub());
    // These three lines have 25, 23 and 30 bytes, the 78 bytes that extract reports below. A
    // change of the text changes that number.
    write_bytes(dir / "game.txt", "product_name=Sample Game\nlauncher_name=game.exe\nroute.game=1,tcp,700,270,true\n");
    std::filesystem::create_directories(dir / "bin");
    const std::string shield = pe_stub() + "shield";
    const std::string launcher = pe_stub() + "launcher";
    write_bytes(dir / "bin/shield.exe", shield);
    write_bytes(dir / "bin/game-launcher.exe", launcher);
    // shield.exe is packaged under its own file name, without the folder. The launcher's file is
    // renamed by --entry to game.exe, the name that launcher_name gives, so the build has nothing
    // to warn about.
    const std::vector<std::string> build = {"build", "--stub", "Tessarwick.Launcher.exe", "--metadata", "game.txt",
                                            "--output", "Game.exe", "bin/shield.exe",
                                            "--entry", "game.exe=bin/game-launcher.exe"};
    const test::ToolResult built = run_tool(dir.path(), build);
    EXPECT_EQ(built.exit_code, 0);
    EXPECT_EQ(built.err, "");
    EXPECT_EQ(built.out, "wrote \"Game.exe\" (" + client::byte_count(std::filesystem::file_size(dir / "Game.exe")).text(platform::Language::english) +
                             "); see what the launcher will do with it: tessarwick-pack inspect \"Game.exe\"\n");

    const test::ToolResult inspected = run_tool(dir.path(), {"inspect", "Game.exe"});
    EXPECT_EQ(inspected.exit_code, 0);
    EXPECT_EQ(inspected.err, "");
    // The entries are listed in the order of the command line, each with its hash, size and
    // packaged name.
    const std::string entries = "entries: 2\n  " + platform::sha256_hex(shield) + "  " + std::to_string(shield.size()) +
                                "  shield.exe\n  " + platform::sha256_hex(launcher) + "  " +
                                std::to_string(launcher.size()) + "  game.exe\n";
    EXPECT_NE(inspected.out.find(entries), std::string::npos) << inspected.out;
    EXPECT_NE(inspected.out.find("errors: 0\nwarnings: 0\n"), std::string::npos);

    const test::ToolResult extracted =
        run_tool(dir.path(), {"extract", "--output", "unpacked", "--metadata", "unpacked.txt", "Game.exe"});
    EXPECT_EQ(extracted.exit_code, 0);
    EXPECT_EQ(extracted.err, "");
    EXPECT_EQ(extracted.out, "extracted 2 entries (" + client::byte_count(shield.size() + launcher.size()).text(platform::Language::english) +
                                 ") into \"unpacked\", and the metadata (78 bytes) into \"unpacked.txt\"\n");
    EXPECT_EQ(read_file(dir / "unpacked/shield.exe"), shield);
    EXPECT_EQ(read_file(dir / "unpacked/game.exe"), launcher);
    EXPECT_EQ(read_file(dir / "unpacked.txt"), read_file(dir / "game.txt"));

    // The same inputs, the client's file name among them, make the same client, byte for byte.
    const test::ToolResult rebuilt =
        run_tool(dir.path(), {"build", "--quiet", "--stub", "Tessarwick.Launcher.exe", "--metadata", "unpacked.txt",
                              "--output", "unpacked/Game.exe", "unpacked/shield.exe", "unpacked/game.exe"});
    EXPECT_EQ(rebuilt.exit_code, 0);
    EXPECT_EQ(rebuilt.out + rebuilt.err, "");
    // Works because the extracted files already bear their packaged names, are given in the same
    // order, and the output is again called Game.exe, though in another folder.
    EXPECT_EQ(read_file(dir / "unpacked/Game.exe"), read_file(dir / "Game.exe"));

    const test::ToolResult again = run_tool(dir.path(), {"extract", "--output", "unpacked", "Game.exe"});
    // The files from the first extraction are still there, and without --force they are not
    // replaced.
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.err.find("\"unpacked/shield.exe\" already exists; use --force to replace it"), std::string::npos);
    const test::ToolResult quietly =
        run_tool(dir.path(), {"extract", "--force", "--quiet", "--output", "unpacked", "Game.exe"});
    EXPECT_EQ(quietly.exit_code, 0);
    EXPECT_EQ(quietly.out + quietly.err, "");
    EXPECT_EQ(run_tool(dir.path(), {"extract", "--force", "--output", "unpacked", "Game.exe"}).exit_code, 0);
}

TEST(RoundTrip, TheClientShowsTheIdentityOfItsMetadataAndIcon) {
    test::ScratchDir dir;
    write_bytes(dir / "stub.exe", pe_stub());
    write_bytes(dir / "game.txt",
                "product_name=天穹 Online\nversion=3.14.159-rc1\ncompany_name=Skyvault Games\n"
                "copyright=© 2025 Skyvault\noriginal_filename=Skyvault.exe\n");
    // One icon file with two images, reported below as one group with two images.
    write_bytes(dir / "game.ico", test::ico_file({test::bitmap_image(16, 0xFFFF0000), test::png_image(0)}));
    write_bytes(dir / "shield.exe", pe_stub());
    write_bytes(dir / "launcher.exe", pe_stub());
    const test::ToolResult built =
        run_tool(dir.path(), {"build", "--stub", "stub.exe", "--metadata", "game.txt", "--icon", "game.ico",
                              "--output", "Game.exe", "shield.exe", "launcher.exe"});
    ASSERT_EQ(built.exit_code, 0) << built.err;

    const test::ToolResult inspected = run_tool(dir.path(), {"inspect", "Game.exe"});
    EXPECT_EQ(inspected.exit_code, 0);
    // InternalName is "Game", after the output file, although the metadata gives another product
    // name and original file name. The launcher line comes from the stub, as the metadata says
    // nothing about it.
    const std::string identity = "\nlauncher: Tessarwick.Launcher 9.8.7\n"
                                 "identity:\n"
                                 "  file version: 3.14.159.0\n"
                                 "  product version: 3.14.159.0\n"
                                 "  ProductName: \"天穹 Online\"\n"
                                 "  ProductVersion: \"3.14.159-rc1\"\n"
                                 "  FileVersion: \"3.14.159-rc1\"\n"
                                 "  CompanyName: \"Skyvault Games\"\n"
                                 "  FileDescription: \"Tessarwick client\"\n"
                                 "  LegalCopyright: \"© 2025 Skyvault\"\n"
                                 "  OriginalFilename: \"Skyvault.exe\"\n"
                                 "  InternalName: \"Game\"\n"
                                 "  icon: 1 group, 2 images\n"
                                 "metadata:";
    EXPECT_NE(inspected.out.find(identity), std::string::npos) << inspected.out;
    // The query runs through Python, so the JSON part is left out where there is none; the text
    // report above is checked either way.
    if (test::have_python()) {
        const test::ToolResult json = run_tool(dir.path(), {"inspect", "--json", "Game.exe"});
        EXPECT_EQ(test::json_query(dir.path(), json.out, "d['identity']"),
                  R"({"version": {"file_version": "3.14.159.0", "product_version": "3.14.159.0", "strings": )"
                  R"({"ProductName": "\u5929\u7a79 Online", "ProductVersion": "3.14.159-rc1", )"
                  R"("FileVersion": "3.14.159-rc1", "CompanyName": "Skyvault Games", )"
                  R"("FileDescription": "Tessarwick client", "LegalCopyright": "\u00a9 2025 Skyvault", )"
                  R"("OriginalFilename": "Skyvault.exe", "InternalName": "Game"}}, )"
                  R"("icon": {"groups": 1, "images": 2}})");
    }

    // Built again from the client: the identity follows the new metadata, the icon stays.
    write_bytes(dir / "next.txt", "product_name=Next\n");
    // Game.exe carries a package already, so it serves as a stub only with --replace-package. No
    // --icon is given, which is what lets the check below show that the old icon stays.
    const test::ToolResult rebuilt =
        run_tool(dir.path(), {"build", "--stub", "Game.exe", "--replace-package", "--metadata", "next.txt",
                              "--output", "Next.exe", "shield.exe", "launcher.exe"});
    ASSERT_EQ(rebuilt.exit_code, 0) << rebuilt.err;
    const std::string next = run_tool(dir.path(), {"inspect", "Next.exe"}).out;
    // next.txt gives no version, so the default appears and not the 3.14.159 of the client used as
    // the stub.
    EXPECT_NE(next.find("  file version: 1.0.0.0\n"), std::string::npos) << next;
    EXPECT_NE(next.find("  ProductName: \"Next\"\n"), std::string::npos);
    EXPECT_NE(next.find("  LegalCopyright: \"\"\n"), std::string::npos);
    EXPECT_NE(next.find("  OriginalFilename: \"Next.exe\"\n  InternalName: \"Next\"\n"), std::string::npos) << next;
    EXPECT_NE(next.find("  icon: 1 group, 2 images\n"), std::string::npos);
    // The marker has to survive the stamping, since a stub without it is refused and the client
    // could not be rebuilt once more.
    EXPECT_NE(next.find("\nlauncher: Tessarwick.Launcher 9.8.7\n"), std::string::npos) << "the marker is lost";
}

TEST(RoundTrip, ReplacingAPackageEqualsBuildingFromTheBareStub) {
    test::ScratchDir dir;
    client::ClientSpec spec = stage(dir, pe_stub(), "product_name=Old\n", {{"old.exe", "old program"}});
    build_client(spec);
    // Moved aside because the next stage uses the same output path, and the old client is needed
    // as a stub afterwards.
    std::filesystem::rename(spec.output, dir / "old-client.exe");

    spec = stage(dir, pe_stub(), "product_name=New\n", {{"shield.exe", "S"}, {"launcher.exe", "L"}});
    build_client(spec);
    const std::string from_bare_stub = read_file(spec.output);

    spec.stub = dir / "old-client.exe";
    spec.replace_package = true;
    std::filesystem::create_directories(dir / "replaced");
    // Another folder but the same file name: the name goes into the stamped identity, so a
    // different one would change the bytes and the comparison would fail.
    spec.output = dir / "replaced" / "client.exe";
    build_client(spec);
    // Equal bytes mean that nothing of the old client remains, neither its package nor the
    // identity stamped from "Old".
    EXPECT_EQ(read_file(spec.output), from_bare_stub);

    spec.stub = dir / "stub.exe";  // a bare stub with the option set: nothing to replace
    build_client(spec);
    EXPECT_EQ(read_file(spec.output), from_bare_stub);
}

TEST(RoundTrip, SuccessReplacesTheOutputAndLeavesNoTemporaryFile) {
    test::ScratchDir dir;
    client::ClientSpec spec = stage(dir, pe_stub(), "", {{"shield.exe", test::windows_program()}});
    write_bytes(spec.output, "an earlier client");
    const std::vector<client::Finding> findings = build_client(spec).findings;
    EXPECT_EQ(client::count_of(findings, client::Severity::error), 1u);  // launcher.exe is missing: built as allowed
    EXPECT_EQ(read_with_launcher_reader(spec.output).entries.size(), 1u);

    // An output that is a link to a client: the link is replaced, the file it named stays.
    write_bytes(dir / "release.exe", "the released client");
    std::filesystem::create_directories(dir / "current");
    // The target is relative to the folder "current", so it leads to release.exe one level up.
    std::filesystem::create_symlink("../release.exe", dir / "current" / "client.exe");
    spec.output = dir / "current" / "client.exe";
    build_client(spec);
    EXPECT_FALSE(std::filesystem::is_symlink(spec.output));
    // Both builds have the same inputs and the same file name, so the client that took the link's
    // place equals the first one.
    EXPECT_EQ(read_file(spec.output), read_file(dir / "client.exe"));
    EXPECT_EQ(read_file(dir / "release.exe"), "the released client");
    // Looks through the scratch folder itself without going into its subfolders, so it covers the
    // folder where the first build wrote.
    for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(item.path().filename().string().find(".partial"), std::string::npos) << item.path();
    }
}

}  // namespace
}  // namespace tessarwick
