// tessarwick-pack diff: each kind of change between two releases is named
// on a line of its own and in the JSON, two clients of the same bytes have
// no difference, a project is compared as the client its build makes, and
// the exit code tells equal (0), different (1) and trouble (2) apart.
#include "icon_fixture.h"
#include "platform/sha256.h"
#include "pe/launcher_marker.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessarwick {
namespace {

using test::read_file;
using test::write_bytes;

using Args = std::vector<std::string>;

// What a release is built from.
struct Release {
    // The default stub reports launcher version 9.8.7, which the case that changes the launcher
    // build expects on its old side.
    std::string stub = test::launcher_stub();
    // Cases replace this text whole, so a key they leave out counts as removed. The version also
    // feeds the version information, where 1.2.0 is padded to four parts, 1.2.0.0.
    std::string metadata = "product_name=Skyvault\nversion=1.2.0\nlauncher_args=--realm eu\n";
    // The order matters: it is the order of the entries in the client, and the cases pick programs
    // by position, 0 for shield.exe and 1 for launcher.exe.
    std::vector<std::pair<std::string, std::string>> programs = {{"shield.exe", test::windows_program("shield")},
                                                                 {"launcher.exe", test::windows_program("launcher")}};
    // An empty string means that the build gets no icon option, so the client keeps what the stub
    // has.
    std::string icon = test::ico_file({test::bitmap_image(16, 0xFF2040A0)});

    // Writes the inputs into `folder` under `dir` and builds `folder`/client.exe:
    // every release of the same name, which its version information holds.
    std::filesystem::path build(const test::ScratchDir& dir, const std::string& folder) const {
        // The folder may exist already, as "new" does from the second case on. Inputs are then
        // overwritten, and leftovers of an earlier case (a third program, an icon) do no harm
        // because the arguments do not name them.
        std::filesystem::create_directories(dir / folder);
        write_bytes(dir / (folder + "/stub.exe"), stub);
        write_bytes(dir / (folder + "/game.txt"), metadata);
        // Paths are relative to the scratch folder, so the names the tool prints are the same on
        // every run. Broken clients are allowed because a case may leave out a program that the
        // launcher needs.
        Args args = {"build",      "--allow-broken-client", "--stub",   folder + "/stub.exe",
                     "--metadata", folder + "/game.txt",    "--output", folder + "/client.exe"};
        if (!icon.empty()) {
            write_bytes(dir / (folder + "/game.ico"), icon);
            args.insert(args.end(), {"--icon", folder + "/game.ico"});
        }
        // Files are numbered by position and the entry's name is given apart from them, so
        // swapping two programs swaps the contents of program0 and program1 too. The project tests
        // name these files as their sources.
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::string file = folder + "/program" + std::to_string(i);
            write_bytes(dir / file, programs[i].second);
            args.insert(args.end(), {"--entry", programs[i].first + "=" + file});
        }
        const test::ToolResult built = test::run_tool(dir.path(), args);
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value.
        // After a failed build the caller goes on and its own checks fail as well.
        EXPECT_EQ(built.exit_code, 0) << built.err;
        return dir / folder / "client.exe";
    }
};

// An entry as the tool describes it in text: "MZagent" gives "7 bytes, sha256 " and its digest.
std::string entry_text(const std::string& data) {
    return std::to_string(data.size()) + " bytes, sha256 " + platform::sha256_hex(data);
}

std::string stub_of_version(const char* version) {
    return test::SyntheticPe::with_resources({pe::launcher_marker_resource(version)}, false).build();
}

// The old client is built once. Each case then changes one thing in a copy of the base release,
// builds it as "new" and compares the full text output at once, while the JSON is collected and
// checked after the loop.
TEST(Diff, EachChangeIsNamedInTextAndJson) {
    test::ScratchDir dir;
    const Release base;
    base.build(dir, "old");
    const std::string launcher = base.programs[1].second;
    // Two bytes more, so that both the size and the digest in the expected line differ.
    const std::string longer = launcher + "v2";
    const struct {
        const char* what;
        std::function<void(Release&)> change;
        std::vector<std::string> lines;  // between the "new:" line and the count
        // A Python expression over d, the parsed JSON of this case's diff. The value below is its
        // result written as JSON, so None appears as null and True as true.
        std::string json_expression;
        std::string json_value;
    } cases[] = {
        {"nothing", [](Release&) {}, {}, "d['metadata']", "[]"},
        {"a key changed",
         [](Release& r) { r.metadata = "product_name=Skyvault\nversion=1.3\nlauncher_args=--realm eu\n"; },
         {"metadata changed: version \"1.2.0\" -> \"1.3\"", "identity changed: file version \"1.2.0.0\" -> \"1.3.0.0\"",
          "identity changed: product version \"1.2.0.0\" -> \"1.3.0.0\"",
          "identity changed: FileVersion \"1.2.0\" -> \"1.3\"",
          "identity changed: ProductVersion \"1.2.0\" -> \"1.3\""},
         "[d['metadata'][0][k] for k in ('change', 'key', 'old', 'new')] + [d['identity'][2]['field']]",
         "[\"changed\", \"version\", \"1.2.0\", \"1.3\", \"FileVersion\"]"},
        {"a key added and one removed, one of bytes that are not UTF-8",
         [](Release& r) { r.metadata = "product_name=Skyvault\nversion=1.2.0\nchannel=\xB2\xE2\n"; },
         {"metadata added: channel \"\\xb2\\xe2\" (the launcher does not read this key)",
          "metadata removed: launcher_args \"--realm eu\""},
         "[d['metadata'][0]['new'], d['metadata'][0]['new_hex'], d['metadata'][0]['old'], d['metadata'][1]['old'], "
         "d['metadata'][0]['read'], d['metadata'][1]['read']]",
         "[\"\\ufffd\\ufffd\", \"b2e2\", null, \"--realm eu\", false, true]"},
        {"comments only",
         [](Release& r) { r.metadata = "# release 1.2\n" + r.metadata; },
         {"metadata text changed: every key reads the same; comments, blank lines, line endings, the order of lines or "
          "repeated keys differ"},
         "d['metadata_text_changed']",
         "true"},
        {"a program changed",
         [&](Release& r) { r.programs[1].second = longer; },
         {"entry changed: \"launcher.exe\" " + entry_text(launcher) + " -> " + entry_text(longer)},
         "[d['entries'][0][k] for k in ('change', 'name')] + [d['entries'][0]['new']['size']]",
         "[\"changed\", \"launcher.exe\", " + std::to_string(longer.size()) + "]"},
        {"a program added",
         [](Release& r) {
             // Added last, so the two programs before it keep their places and no change of order
             // is reported.
             r.programs.push_back({"tessarwick-agent.exe", "MZagent"});
         },
         {"entry added: \"tessarwick-agent.exe\" " + entry_text("MZagent")},
         "d['entries'][0]['old']",
         "null"},
        {"a program removed",
         [](Release& r) { r.programs.erase(r.programs.begin()); },
         {"entry removed: \"shield.exe\" " + entry_text(base.programs[0].second)},
         "d['entries'][0]['change']",
         "\"removed\""},
        {"the order of the programs",
         [](Release& r) { std::swap(r.programs[0], r.programs[1]); },
         {"entry order changed: \"shield.exe\", \"launcher.exe\" -> \"launcher.exe\", \"shield.exe\""},
         "d['entry_order']",
         "{\"old\": [\"shield.exe\", \"launcher.exe\"], \"new\": [\"launcher.exe\", \"shield.exe\"]}"},
        {"the icon",
         [](Release& r) {
             // The expected line below makes the same icon again to get its digest, so the two
             // calls must be changed together.
             r.icon = test::ico_file({test::bitmap_image(16, 0xFF000000), test::png_image(0)});
         },
         {"icon changed: 1 image, sha256 " + platform::sha256_hex(base.icon) + " -> 2 images, sha256 " +
          platform::sha256_hex(test::ico_file({test::bitmap_image(16, 0xFF000000), test::png_image(0)}))},
         "[d['icon']['changed'], d['icon']['new']['images']]",
         "[true, 2]"},
        {"no icon (the stub's, which has none)",
         [](Release& r) { r.icon.clear(); },
         {"icon changed: 1 image, sha256 " + platform::sha256_hex(base.icon) + " -> none"},
         "d['icon']['new']",
         "null"},
        {"the launcher build",
         [](Release& r) { r.stub = stub_of_version("9.9.0"); },
         {"launcher changed: Tessarwick.Launcher 9.8.7 -> Tessarwick.Launcher 9.9.0"},
         "[d['launcher']['old']['version'], d['launcher']['new']['version']]",
         "[\"9.8.7\", \"9.9.0\"]"},
        {"another stub of the same version",
         [](Release& r) { r.stub[test::kHeadersSize + 1] = '\x90'; },
         {"image changed: sha256 "},
         "d['image']['changed']",
         "true"},
    };
    // Three lists grow side by side, one element per case: the JSON outputs, the expressions to
    // evaluate on them and the answers expected. Each opens its bracket with the first case and is
    // closed in the final check.
    std::string all_json, query, expected_answers;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so that no case inherits the change of the one before it.
        Release release = base;
        c.change(release);
        release.build(dir, "new");
        const test::ToolResult text = test::run_tool(dir.path(), {"diff", "old/client.exe", "new/client.exe"});
        EXPECT_EQ(text.exit_code, c.lines.empty() ? 0 : 1) << text.err;
        EXPECT_EQ(text.err, "");
        std::string expected = "old: client \"old/client.exe\"\nnew: client \"new/client.exe\"\n";
        for (const std::string& line : c.lines) expected += line + "\n";
        // Each line is one difference. The changed version key counts five: one for the metadata
        // and four for the identity fields derived from it.
        const std::size_t count = c.lines.size();
        expected +=
            count == 0 ? "no differences\n" : std::to_string(count) + (count == 1 ? " difference\n" : " differences\n");
        // This case does not spell out the digests, so the text is checked in parts: its first 60
        // characters, which hold the two side lines of 29 characters each and the start of the
        // next, then the explanation and the count. The case is found by its description, so
        // renaming it there means renaming it here.
        if (std::string(c.what) == "another stub of the same version") {
            EXPECT_EQ(text.out.substr(0, 60), expected.substr(0, 60));
            EXPECT_NE(text.out.find(" (the same identity, icon and launcher build: another stub of the same launcher "
                                    "version)\n1 difference\n"),
                      std::string::npos)
                << text.out;
        } else {
            EXPECT_EQ(text.out, expected);
        }

        const test::ToolResult json =
            test::run_tool(dir.path(), {"diff", "--json", "old/client.exe", "new/client.exe"});
        // Asking for JSON changes the form of the answer, not the exit code.
        EXPECT_EQ(json.exit_code, text.exit_code);
        // Read at the end, all in one go: one start of Python for every case.
        const std::string index = std::to_string(&c - cases);
        all_json += (all_json.empty() ? "[" : ", ") + json.out;
        // The image is "changed" exactly when its digests differ, whatever else explains it.
        query += std::string(query.empty() ? "[" : ", ") +
                 "(lambda d: [d['differences'], d['image']['changed'] == (d['image']['old'] != d['image']['new']), " +
                 c.json_expression + "])(d[" + index + "])";
        // The number of differences, the image check, which must hold in each case, and the case's
        // own value: an added program gives [1, true, null].
        expected_answers += std::string(expected_answers.empty() ? "[" : ", ") + "[" + std::to_string(count) +
                            ", true, " + c.json_value + "]";
    }
    // Without Python the text output and the exit codes have still been checked; just the JSON
    // values are left out.
    if (!test::have_python()) return;
    EXPECT_EQ(test::json_query(dir.path(), all_json + "]", query + "]"), expected_answers + "]");
}

// Signing changes header fields as well as adding the table, yet the diff must report it as one
// difference, the signature, and find nothing else changed.
TEST(Diff, AClientSignedAfterItWasBuiltIsComparedAsBuiltAndShownSigned) {
    test::ScratchDir dir;
    const std::filesystem::path client = Release().build(dir, "old");
    write_bytes(dir / "signed.exe", test::signed_copy(read_file(client), 0x600));
    const test::ToolResult result = test::run_tool(dir.path(), {"diff", "old/client.exe", "signed.exe"});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    const std::string signed_bytes = read_file(dir / "signed.exe");
    // The certificate table is the end of the signed file: 0x600 bytes of signature after a header
    // of 8, so 0x608, the 1544 bytes in the expected text.
    const std::string table = signed_bytes.substr(signed_bytes.size() - 0x608);
    EXPECT_EQ(result.out,
              "old: client \"old/client.exe\"\nnew: client \"signed.exe\"\n"
              "signed changed: no -> yes, after it was built (a certificate table of 1544 bytes, sha256 " +
                  platform::sha256_hex(table) + "; it covers the package)\n1 difference\n");
    if (!test::have_python()) return;
    // The sides are swapped here, so the signature is on the old side and the new side has null.
    const test::ToolResult json = test::run_tool(dir.path(), {"diff", "--json", "signed.exe", "old/client.exe"});
    EXPECT_EQ(test::json_query(dir.path(), json.out, "[d['signature']['old']['size'], d['signature']['new']]"),
              "[1544, null]");
}

// Header fields are edited by hand in a built client. A field whose value is not accounted for
// must be listed under its own name, and a stale checksum counts apart from the edit that made it
// stale.
TEST(Diff, AHeaderFieldThatNeitherTheBuildNorASignatureExplainsIsADifference) {
    test::ScratchDir dir;
    const std::string client = read_file(Release().build(dir, "old"));
    // The 32-bit value at 0x3C is the offset of the PE header. Its 4-byte signature and the
    // 20-byte file header come before the optional header, hence 24.
    const std::size_t optional_header = pe::load_u32(client, 0x3C) + 24;
    const std::size_t checksum = optional_header + pe::kOptCheckSum;
    // A data directory entry has 8 bytes, a 4-byte position and a 4-byte size, so the index is
    // multiplied by 8.
    const std::size_t directory = optional_header + pe::kOptDataDirectories + 8 * pe::kDirSecurity;
    // Points the certificate directory at 0x100 bytes far past the end of the file, where no table
    // can be. The checksum, if made anew, must come last because it covers the directory's bytes
    // too.
    const auto with_directory = [&](bool checksum_made_anew) {
        std::string bytes = client;
        pe::store_le(bytes, directory, 0x7FFFFFF0, 4);
        pe::store_le(bytes, directory + 4, 0x100, 4);
        if (checksum_made_anew) pe::store_le(bytes, checksum, pe::pe_checksum(bytes, checksum), 4);
        return bytes;
    };
    // The checksum stored in the file next to the one its bytes give. When they agree the tool
    // says "the file's" instead of a number.
    const auto checksum_line = [&](const std::string& bytes) {
        return "header changed: checksum \"the file's\" -> \"" + pe::hex_number(pe::load_u32(bytes, checksum)) +
               ", the file's is " + pe::hex_number(pe::pe_checksum(bytes, checksum)) + "\"";
    };
    const std::string directory_line =
        "header changed: certificate directory \"none or the signature's\" -> \"offset 0x7ffffff0, size 0x100, "
        "naming no certificate table\"";
    std::string other_checksum = client;
    // The XOR with a value other than zero gives a checksum sure to differ from the stored one,
    // while no other byte of the client changes.
    pe::store_le(other_checksum, checksum, pe::load_u32(client, checksum) ^ 0x5A5A, 4);
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"the checksum", other_checksum, {checksum_line(other_checksum)}},
        {"the certificate directory", with_directory(false), {checksum_line(with_directory(false)), directory_line}},
        {"the certificate directory, the checksum made anew", with_directory(true), {directory_line}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(dir / "new.exe", c.bytes);
        const test::ToolResult result = test::run_tool(dir.path(), {"diff", "old/client.exe", "new.exe"});
        EXPECT_EQ(result.exit_code, 1) << result.err;
        std::string expected = "old: client \"old/client.exe\"\nnew: client \"new.exe\"\n";
        for (const std::string& line : c.lines) expected += line + "\n";
        EXPECT_EQ(result.out, expected + std::to_string(c.lines.size()) +
                                  (c.lines.size() == 1 ? " difference\n" : " differences\n"));
    }
    if (!test::have_python()) return;
    // new.exe still holds the last case of the loop, the one with a correct checksum, so one
    // difference is expected. A case added after it would change this answer. The sides are
    // swapped, so the odd directory is the old value.
    const test::ToolResult json = test::run_tool(dir.path(), {"diff", "--json", "new.exe", "old/client.exe"});
    EXPECT_EQ(test::json_query(dir.path(), json.out, "[d['differences'], d['header']]"),
              "[1, [{\"change\": \"changed\", \"field\": \"certificate directory\", \"old\": \"offset 0x7ffffff0, "
              "size 0x100, naming no certificate table\", \"new\": \"none or the signature's\"}]]");
}

// The project names the very files that the release was built from, with the programs in the same
// order, so its build must give the same client.
TEST(Diff, AProjectIsTheClientItsBuildMakes) {
    test::ScratchDir dir;
    const Release release;
    release.build(dir, "game");
    write_bytes(dir / "game.twproj",
                "stub = \"game/stub.exe\"\nmetadata = \"game/game.txt\"\nicon = \"game/game.ico\"\n"
                "[[program]]\nname = \"shield.exe\"\nsource = \"game/program0\"\n"
                "[[program]]\nname = \"launcher.exe\"\nsource = \"game/program1\"\n");
    const test::ToolResult equal = test::run_tool(dir.path(), {"diff", "game.twproj", "game/client.exe"});
    EXPECT_EQ(equal.exit_code, 0) << equal.err;
    EXPECT_EQ(equal.out, "old: project \"game.twproj\"\nnew: client \"game/client.exe\"\nno differences\n");

    // --set applies to the project side, as it would to its build.
    const test::ToolResult set =
        test::run_tool(dir.path(), {"diff", "game/client.exe", "game.twproj", "--set", "channel=cn"});
    EXPECT_EQ(set.exit_code, 1);
    EXPECT_EQ(set.out,
              "old: client \"game/client.exe\"\nnew: project \"game.twproj\"\nmetadata added: channel \"cn\" (the "
              "launcher does not read this key)\n"
              "1 difference\n");
    // The same setting given to the build and then to the diff must cancel out, which shows that
    // both apply it alike.
    const test::ToolResult built = test::run_tool(
        dir.path(), {"build", "game.twproj", "--set", "channel=cn", "--output", "cn.exe", "--allow-broken-client"});
    // Fatal, because the comparison below needs cn.exe.
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(test::run_tool(dir.path(), {"diff", "cn.exe", "game.twproj", "--set", "channel=cn"}).exit_code, 0);
}

TEST(Diff, UsageAndSidesThatCannotBeReadExitWithTwo) {
    test::ScratchDir dir;
    Release().build(dir, "old");
    // A project without its metadata key, which fails while it is being read.
    write_bytes(dir / "bad.twproj", "stub = \"old/stub.exe\"\n");
    const struct {
        Args args;
        std::string err;  // how standard error begins
    } cases[] = {
        {{"diff", "old/client.exe"},
         "tessarwick-pack: error: diff takes exactly two operands, OLD and NEW\nTry 'tessarwick-pack diff --help'."},
        {{"diff", "old/client.exe", "old/client.exe", "--set", "a=1"},
         "tessarwick-pack: error: --set needs a project among OLD and NEW\n"},
        {{"diff", "old/client.exe", "missing.exe"}, "tessarwick-pack: error: cannot read \"missing.exe\": "},
        {{"diff", "old/stub.exe", "old/client.exe"},
         "tessarwick-pack: error: \"old/stub.exe\" is the launcher stub itself"},
        {{"diff", "bad.twproj", "old/client.exe"},
         "tessarwick-pack: error: project \"bad.twproj\": no \"metadata\" key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const test::ToolResult result = test::run_tool(dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 2);
        // Nothing goes to standard output on trouble, so a caller does not take part of a report
        // for a result.
        EXPECT_EQ(result.out, "");
        // Finding the text at position 0 means that standard error begins with it. What follows,
        // such as the system's reason for a failed read, is left open.
        EXPECT_EQ(result.err.rfind(c.err, 0), 0u) << result.err;
    }
}

// The first finding printed by a refused build is taken as the expected text, so the diff is held
// to the build's own words without repeating them here.
TEST(Diff, AProjectTheBuildRefusesIsRefusedForTheSameFindings) {
    test::ScratchDir dir;
    Release().build(dir, "game");
    // The classic mode's launcher.exe is not among the programs.
    write_bytes(dir / "broken.twproj",
                "stub = \"game/stub.exe\"\nmetadata = \"game/game.txt\"\n"
                "[[program]]\nname = \"shield.exe\"\nsource = \"game/program0\"\n");
    const test::ToolResult built = test::run_tool(dir.path(), {"build", "broken.twproj", "--output", "broken.exe"});
    ASSERT_EQ(built.exit_code, 1);
    // The first line with its line break. If there were no line break, npos + 1 would wrap to 0
    // and leave an empty string, which the next assertion stops.
    const std::string finding = built.err.substr(0, built.err.find('\n') + 1);
    ASSERT_EQ(finding.rfind("tessarwick-pack: error: ", 0), 0u) << built.err;
    // The project is tried on either side, and in text and JSON, because the refusal must not
    // depend on these.
    for (const Args& args : {Args{"diff", "broken.twproj", "game/client.exe"},
                             Args{"diff", "--json", "game/client.exe", "broken.twproj"}}) {
        const test::ToolResult result = test::run_tool(dir.path(), args);
        // The build ends with 1 for this project, but for a diff 1 means that the sides differ, so
        // the refusal has to be 2.
        EXPECT_EQ(result.exit_code, 2);
        EXPECT_EQ(result.out, "");
        // The finding appears under the summary, indented by two spaces and without the program's
        // name: "tessarwick-pack: error: ..." becomes "  error: ...".
        EXPECT_EQ(result.err, "tessarwick-pack: error: project \"broken.twproj\": 1 error; build refuses it\n  " +
                                  finding.substr(std::string("tessarwick-pack: ").size()));
    }
}

}  // namespace
}  // namespace tessarwick
