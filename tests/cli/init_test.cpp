// tessarwick-pack init: a starter metadata file that behaves exactly like
// no metadata at all, and says so key by key.
#include "client/projects/starter_metadata.h"
#include "client/projects/starter_project.h"
#include "client/text/byte_count.h"
#include "config/runtime_config.h"
#include "package/metadata.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// Rendering an empty configuration yields the defaults as text, and parsing that text as metadata
// gives a map to compare with the starter. A default changed in the launcher but not in the
// starter, or the other way round, therefore breaks this test.
TEST(Init, TheStarterHoldsEveryKeyButThreeAtTheValueItHasWhenAbsent) {
    // The keys of the launcher's own [client] section with its defaults, but
    // for output_dir, which no key sets, agent_name, whose absence means
    // an agent in the native mode and none in the classic mode, and the
    // version information's file names, whose absence means the client's
    // own there and the launcher's in client.generated.ini: comments say so.
    // tests/form/launcher_view_test.cpp reads the starter at every place of
    // the launcher.
    Metadata expected = parse_metadata(render_runtime_config({}));
    // erase returns how many keys it removed, so each of these lines also asserts that the key was
    // rendered at all. Without the count, a renamed key would go unnoticed here.
    ASSERT_EQ(expected.erase("output_dir"), 1u);
    ASSERT_EQ(expected.erase("agent_name"), 1u);
    ASSERT_EQ(expected.erase("original_filename"), 1u);
    ASSERT_EQ(expected.erase("internal_name"), 1u);
    // 20 rendered keys less the 4 erased leave 16. A key added to the rendering stops the test
    // here until the starter takes it in or it is erased above. The inspect report further down
    // expects the same 16.
    ASSERT_EQ(expected.size(), 16u);
    EXPECT_EQ(parse_metadata(client::starter_metadata()), expected);
    // A map comparison cannot see comments, so the sentence that explains the missing agent_name
    // is checked as text.
    EXPECT_NE(
        client::starter_metadata().find("# client.generated.ini names) tessarwick-agent.exe, while the classic mode\n"),
        std::string_view::npos);
}

TEST(Init, CommentsAreLinesTheLauncherSkipsAndTheRouteExampleIsOneLineAway) {
    std::istringstream lines{std::string(client::starter_metadata())};
    std::string route_example;
    // Sorts the starter's lines into three kinds: comments starting with #, which are checked; a
    // line starting with =, which is kept as the route example without that character; and blank
    // lines or plain entries, which are passed over. Should several lines start with =, the last
    // one wins.
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        if (line.empty() || line[0] != '#') {
            if (!line.empty() && line[0] == '=') route_example = line.substr(1);
            continue;
        }
        EXPECT_EQ(line.find('='), std::string::npos) << "a comment with an equals sign is an entry";
        // Keeps comments within 79 columns; entries are not held to this width.
        EXPECT_LE(line.size(), 79u);
    }
    // Stops here if no example was found or its text has changed, because the section expected
    // below is worked out from exactly these values.
    ASSERT_EQ(route_example, "route.game=1,tcp,700,270,true");
    // Follows the example through to the written configuration: "game" after the dot becomes the
    // section [route:game], and the five values fill service_id, protocol, node_port, server_port
    // and enabled in that order, so 700 is the node port and 270 the server port.
    const std::string written = render_runtime_config(parse_metadata(route_example));
    EXPECT_NE(written.find("\n[route:game]\nservice_id=1\nprotocol=tcp\nnode_port=700\nserver_port=270\nenabled=true\n"),
              std::string::npos) << written;
}

// Takes the path an operator would: the text printed by init is saved as game.txt, built into a
// client, and the client is inspected. Each step uses what the one before it produced.
TEST(Init, ABuiltClientFromTheStarterHasNoWarnings) {
    test::ScratchDir dir;
    const test::ToolResult init = run_tool(dir.path(), {"init"});
    ASSERT_EQ(init.exit_code, 0);
    EXPECT_EQ(init.out, client::starter_metadata());
    EXPECT_EQ(init.err, "");
    write_bytes(dir / "game.txt", init.out);
    write_bytes(dir / "stub.exe", test::launcher_stub());
    write_bytes(dir / "shield.exe", test::windows_program("S"));
    write_bytes(dir / "launcher.exe", test::windows_program("L"));
    const test::ToolResult built = run_tool(
        dir.path(), {"build", "--stub", "stub.exe", "--metadata", "game.txt", "--output", "Game.exe", "shield.exe", "launcher.exe"});
    EXPECT_EQ(built.exit_code, 0);
    EXPECT_EQ(built.err, "");
    // On failure the whole report is printed, since the exit code alone does not say which finding
    // caused it.
    const test::ToolResult inspected = run_tool(dir.path(), {"inspect", "--strict", "Game.exe"});
    EXPECT_EQ(inspected.exit_code, 0) << inspected.out;
    EXPECT_NE(inspected.out.find(" bytes, 16 keys\n"), std::string::npos);
    EXPECT_NE(inspected.out.find("\nwarnings: 0\n"), std::string::npos);
    // The starter sets neither name, so both come from the output file: Game.exe as it stands, and
    // Game without the extension.
    EXPECT_NE(inspected.out.find("  OriginalFilename: \"Game.exe\"\n  InternalName: \"Game\"\n"), std::string::npos)
        << "a client built from the starter names itself";
}

// Covers three outcomes by exit code: 0 when the file is written, 1 when what is already on disk
// stands in the way, 2 when the command line itself is wrong, which also adds the hint to try
// --help.
TEST(Init, WritesAFileOnlyWhereItIsAskedTo) {
    test::ScratchDir dir;
    std::filesystem::create_directory(dir / "folder");
    const std::string starter(client::starter_metadata());
    // The rows run in order in one folder and depend on it: the first has to find no m.txt, and
    // the later ones start from a file that is already there.
    const struct {
        const char* name;
        Args args;
        int exit_code;
        std::string error;
        std::string file_after;  // m.txt
        std::string out = "";
    } cases[] = {
        {"a new file", {"init", "--output", "m.txt"}, 0, "", starter,
         "wrote \"m.txt\" (" + client::byte_count(starter.size()).text(platform::Language::english) + ")\n"},
        {"a new file, quietly", {"init", "--force", "--output", "m.txt", "--quiet"}, 0, "", starter},
        {"an existing file", {"init", "--output", "m.txt"}, 1,
         "tessarwick-pack: error: \"m.txt\" already exists; use --force to replace it\n", "edited"},
        {"an existing file, replaced", {"init", "--force", "--output", "m.txt"}, 0, "", starter,
         "wrote \"m.txt\" (" + client::byte_count(starter.size()).text(platform::Language::english) + ")\n"},
        {"a folder", {"init", "--force", "--output", "folder"}, 1,
         "tessarwick-pack: error: output \"folder\" is a directory; name a regular file or a new path\n", "edited"},
        {"--force alone", {"init", "--force"}, 2,
         "tessarwick-pack: error: --force needs --output\nTry 'tessarwick-pack init --help'.\n", "edited"},
        {"an operand", {"init", "m.txt"}, 2,
         "tessarwick-pack: error: init takes no operands, got \"m.txt\"\nTry 'tessarwick-pack init --help'.\n", "edited"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts known contents in place before the run, except in the first case, where m.txt must
        // not exist yet. From the second case on the file is there, which is why that one needs
        // --force. Reading "edited" afterwards proves that a refused run left the file alone.
        if (c.exit_code != 0 || std::filesystem::exists(dir / "m.txt")) write_bytes(dir / "m.txt", "edited");
        const test::ToolResult result = run_tool(dir.path(), c.args);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, c.error);
        EXPECT_EQ(read_file(dir / "m.txt"), c.file_after);
        // Checked after successes and refusals alike: a finished write must not leave its .partial
        // name behind, and a refused one must not create it.
        EXPECT_FALSE(std::filesystem::exists(dir / "m.txt.partial"));
        // Given a folder as --output, init must not place a file inside it either.
        EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
    }
}

// One continuous story in a single folder: the project is printed, refused under mismatched names,
// written, completed with the files it names, and built. Later steps need the files of earlier
// ones, so their order cannot be changed freely.
TEST(Init, AStarterProjectSaysWhatItLacksAndBuildsOnceItsFilesAreThere) {
    test::ScratchDir dir;
    const std::string note =
        "tessarwick-pack: note: the project names the metadata file \"game.txt\", which is not "
        "there yet: tessarwick-pack init --output \"game.txt\" writes a starter\n";
    const test::ToolResult printed = run_tool(dir.path(), {"init", "--project"});
    EXPECT_EQ(printed.exit_code, 0);
    EXPECT_EQ(printed.out, client::starter_project());
    EXPECT_EQ(printed.err, note);

    const test::ToolResult not_a_project = run_tool(dir.path(), {"init", "--project", "--output", "game.toml"});
    EXPECT_EQ(not_a_project.exit_code, 2);
    // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(not_a_project.err.rfind("tessarwick-pack: error: --output of a project must end in .twproj", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.toml"));

    // The opposite mismatch: metadata written under a project's extension. Both count as usage
    // errors with exit code 2, and neither creates a file.
    const test::ToolResult metadata_as_project = run_tool(dir.path(), {"init", "--output", "meta.twproj"});
    EXPECT_EQ(metadata_as_project.exit_code, 2);
    EXPECT_EQ(metadata_as_project.err.rfind("tessarwick-pack: error: --output ends in .twproj, the name of a project, "
                                            "but init writes metadata without --project; add --project",
                                            0),
              0u)
        << metadata_as_project.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "meta.twproj"));

    std::filesystem::create_directory(dir / "sub");
    // The note gives the metadata path as seen from the current folder: the project in sub names
    // game.txt, so the note says sub/game.txt and its suggested command works where the user
    // stands. The project's own text stays the same, as the comparison below shows.
    const test::ToolResult written = run_tool(dir.path(), {"init", "--project", "--output", "sub/game.twproj"});
    EXPECT_EQ(written.exit_code, 0);
    EXPECT_EQ(written.err,
              "tessarwick-pack: note: the project names the metadata file \"sub/game.txt\", which is not "
              "there yet: tessarwick-pack init --output \"sub/game.txt\" writes a starter\n");
    EXPECT_EQ(read_file(dir / "sub/game.twproj"), client::starter_project());

    // With the files it names beside it, it builds what the options build, and nothing to warn about.
    ASSERT_EQ(run_tool(dir.path(), {"init", "--output", "sub/game.txt"}).exit_code, 0);
    write_bytes(dir / "sub/Tessarwick.Launcher.exe", test::launcher_stub());
    write_bytes(dir / "sub/shield.exe", test::windows_program("S"));
    write_bytes(dir / "sub/launcher.exe", test::windows_program("L"));
    // Run from inside sub, where game.txt now exists, so the note about a missing metadata file is
    // no longer expected. --force is needed because game.twproj was written above.
    const test::ToolResult again = run_tool(dir / "sub", {"init", "--project", "--force", "--output", "game.twproj"});
    EXPECT_EQ(again.exit_code, 0);
    EXPECT_EQ(again.err, "");
    // The project supplies stub, metadata, programs and output name, so the command line carries
    // nothing else; the client lands beside the project as Game.Client.exe.
    const test::ToolResult built = run_tool(dir / "sub", {"build", "game.twproj"});
    EXPECT_EQ(built.exit_code, 0);
    EXPECT_EQ(built.err, "");
    std::filesystem::create_directory(dir / "sub/by-options");  // the same file name, in the version information
    const test::ToolResult by_options =
        run_tool(dir / "sub", {"build", "--stub", "Tessarwick.Launcher.exe", "--metadata", "game.txt", "--output",
                               "by-options/Game.Client.exe", "shield.exe", "launcher.exe"});
    EXPECT_EQ(by_options.exit_code, 0);
    // Byte equality shows that the project is another way to state the same options and leaves no
    // trace of its own in the client.
    EXPECT_EQ(read_file(dir / "sub/Game.Client.exe"), read_file(dir / "sub/by-options/Game.Client.exe"));
}

}  // namespace
}  // namespace tessarwick
