// tessarwick-pack build PROJECT and --set: a project builds exactly the
// client the same inputs build when named by options; --set changes the
// packaged metadata for one build and the checks see the result; a command
// line that would leave open which input counts is a usage error.
#include "client/projects/metadata_settings.h"
#include "icon_fixture.h"
#include "package/package_reader.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// The tests compare packaged metadata with this text, comment line included, so a build must not
// tidy it.
const std::string kMetadata = "# Skyvault\nproduct_name=Skyvault\nversion=1.2.0\n";

// A stub shared by the projects of a studio, a project folder with its
// metadata, icon and programs (one of them under another name), and the
// project that names them relative to its folder.
struct Studio {
    test::ScratchDir dir;

    // There is deliberately no game/out folder here. Tests that build into it create it first, and
    // tests of refused projects check that it is still absent afterwards.
    Studio() {
        std::filesystem::create_directories(dir / "shared");
        std::filesystem::create_directories(dir / "game/bin");
        std::filesystem::create_directories(dir / "game/art");
        write_bytes(dir / "shared/Tessarwick.Launcher.exe", test::launcher_stub());
        write_bytes(dir / "game/game.txt", kMetadata);
        write_bytes(dir / "game/art/game.ico", test::ico_file({test::bitmap_image(16, 0xFF2040A0)}));
        write_bytes(dir / "game/bin/shield.exe", test::windows_program("shield"));
        write_bytes(dir / "game/bin/游戏登录器.exe", test::windows_program("launcher"));
        project("");
    }

    // The project file, with `more` keys after the output.
    void project(const std::string& more) const {
        write_bytes(dir / "game/game.twproj",
                    "stub = \"../shared/Tessarwick.Launcher.exe\"\n"
                    "metadata = \"game.txt\"\n"
                    "icon = \"art/game.ico\"\n"
                    "output = \"out/Skyvault.exe\"\n" +
                        more +
                        "\n[[program]]\nname = \"shield.exe\"\nsource = \"bin/shield.exe\"\n"
                        "\n[[program]]\nname = \"launcher.exe\"\nsource = \"bin/游戏登录器.exe\"\n");
    }

    // The same build named by options, run from the studio's folder.
    static Args options(const std::string& output) {
        // Must name the same inputs as the project, with programs in the same order, or the byte
        // comparison fails. The form --entry NAME=PATH is needed because the launcher's file is
        // not called launcher.exe on disk.
        Args args = {"build", "--stub", "shared/Tessarwick.Launcher.exe", "--metadata", "game/game.txt"};
        args.insert(args.end(), {"--icon", "game/art/game.ico", "--output", output});
        args.insert(args.end(), {"--entry", "shield.exe=game/bin/shield.exe"});
        args.insert(args.end(), {"--entry", "launcher.exe=game/bin/游戏登录器.exe"});
        return args;
    }

    // Runs in the studio's folder, so paths in the arguments count from there, while those inside
    // the project count from game.
    test::ToolResult run(const Args& args) const { return run_tool(dir.path(), args); }
};

// Reads the metadata back through the package reader, so the tests see what the client holds and
// not what the tool reported.
std::string packaged_metadata(const std::filesystem::path& client) {
    return open_package(read_file(client)).metadata_text;
}

// Builds three times: by options, by project, and by project from another folder. Equal bytes also
// mean that nothing which varies from run to run, such as the time or the output folder, gets into
// a client.
TEST(ProjectBuild, AProjectBuildsTheBytesItsOptionsBuild) {
    Studio studio;
    std::filesystem::create_directories(studio.dir / "game/out");
    // Under the same file name, which the client's version information holds.
    std::filesystem::create_directories(studio.dir / "by-options");
    // Reached below from game/bin as ../../other: an --output on the command line counts from the
    // folder the tool runs in, unlike the output named in the project.
    std::filesystem::create_directories(studio.dir / "other");
    const test::ToolResult by_options = studio.run(Studio::options("by-options/Skyvault.exe"));
    ASSERT_EQ(by_options.exit_code, 0) << by_options.err;
    const std::string expected = read_file(studio.dir / "by-options/Skyvault.exe");

    const test::ToolResult by_project = studio.run({"build", "game/game.twproj"});
    ASSERT_EQ(by_project.exit_code, 0) << by_project.err;
    // The warnings, if any, must match as well as the bytes.
    EXPECT_EQ(by_project.err, by_options.err);
    EXPECT_EQ(read_file(studio.dir / "game/out/Skyvault.exe"), expected);

    // Paths are the project's, wherever the tool runs; --output replaces its output.
    const test::ToolResult elsewhere =
        run_tool(studio.dir / "game/bin", {"build", "../game.twproj", "--output", "../../other/Skyvault.exe"});
    ASSERT_EQ(elsewhere.exit_code, 0) << elsewhere.err;
    EXPECT_EQ(read_file(studio.dir / "other/Skyvault.exe"), expected);
}

// Each row is built both from the project and by options, since --set must act alike in both. Rows
// cover replacing, adding and emptying a key, and values that turn into warnings or errors once
// the checks see them.
TEST(ProjectBuild, SetChangesThePackagedMetadataAndTheChecksSeeTheResult) {
    Studio studio;
    std::filesystem::create_directories(studio.dir / "game/out");
    const struct {
        const char* what;
        Args more;
        int exit_code;
        std::string err;  // what standard error holds
    } cases[] = {
        {"a key replaced", {"--set", "version=2.0.1"}, 0, ""},
        {"a key added, and another replaced",
         {"--set", "launcher_args=-region=cn", "--set=product_name=天空之库"},
         0,
         ""},
        {"a key nothing reads", {"--set", "channel=cn"}, 0,
         "tessarwick-pack: warning: key \"channel\", given with --set, is not one the launcher reads: the client "
         "behaves exactly as it would without it [key-not-read]\n"},
        {"the same under --strict", {"--set", "channel=cn", "--strict"}, 1, "1 warning under --strict"},
        {"a route entry is read", {"--set", "route.game=1,tcp,700,270,true"}, 0, ""},
        {"an empty value", {"--set", "cleanup="}, 0, "[switch-not-truth-word]"},
        {"a warning the set value makes", {"--set", "native_mode=True"}, 0, "[switch-not-truth-word]"},
        {"the same under --strict", {"--set", "native_mode=True", "--strict"}, 1, "1 warning under --strict"},
        {"an error the set value makes", {"--set", "launcher_name=missing.exe"}, 1, "[program-missing]"},
        {"the same, built anyway",
         {"--set", "launcher_name=missing.exe", "--allow-broken-client"},
         0,
         "[program-missing]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the settings from the row's arguments so that the expected metadata need not be
        // written out by hand.
        std::vector<client::MetadataSetting> settings;
        for (std::size_t i = 0; i < c.more.size(); ++i) {
            std::string option = c.more[i];
            // Brings the two spellings to one form: a bare --set takes the next argument, and the
            // index moves past it.
            if (option == "--set") option = "--set=" + c.more[++i];
            // Other options, such as --strict, are no settings and are passed over.
            if (option.rfind("--set=", 0) != 0) continue;
            // The search starts at 6, the length of "--set=", and finds the first equals sign of
            // the setting. For --set=version=2.0.1 that is position 13, giving the key "version"
            // and the value "2.0.1". Later signs stay in the value, so launcher_args=-region=cn
            // keeps "-region=cn", and cleanup= gives an empty value.
            const std::size_t equals = option.find('=', 6);
            settings.push_back({option.substr(6, equals - 6), option.substr(equals + 1)});
        }
        // The tool must package exactly what with_settings makes of the file's text, so its order
        // and comments are part of the comparison.
        const std::string expected_metadata = client::with_settings(kMetadata, settings);
        // The loop variable is a copy because the row's options are appended to it.
        for (Args args : {Args{"build", "game/game.twproj"}, Studio::options("game/out/Skyvault.exe")}) {
            // Removes the client of the previous run, so that the checks below speak of this one;
            // removing a file that is not there is no error.
            std::filesystem::remove(studio.dir / "game/out/Skyvault.exe");
            args.insert(args.end(), c.more.begin(), c.more.end());
            const test::ToolResult result = studio.run(args);
            EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
            // An empty expectation means complete silence. It needs its own branch because
            // searching for an empty string succeeds on any output.
            if (c.err.empty()) {
                EXPECT_EQ(result.err, "");
            } else {
                EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
            }
            const std::filesystem::path client = studio.dir / "game/out/Skyvault.exe";
            if (c.exit_code == 0) {
                EXPECT_EQ(packaged_metadata(client), expected_metadata);
            } else {
                // A refused build must leave no client behind, whether an error or --strict
                // stopped it.
                EXPECT_FALSE(std::filesystem::exists(client));
            }
        }
        // The settings hold for one build only: the metadata file on disk keeps its text.
        EXPECT_EQ(read_file(studio.dir / "game/game.txt"), kMetadata);
    }

    // The identity is made from the metadata as set.
    const test::ToolResult built = studio.run({"build", "game/game.twproj", "--set", "version=3.4"});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    const test::ToolResult inspected = studio.run({"inspect", "game/out/Skyvault.exe"});
    // The file says version 1.2.0, so 3.4 can only come from --set; it is filled up with zeros to
    // the four parts of a Windows file version.
    EXPECT_NE(inspected.out.find("  file version: 3.4.0.0\n"), std::string::npos) << inspected.out;
}

// Each row adds something to a valid project build that conflicts with it or is malformed. All of
// them must fail as usage errors, before anything is written.
TEST(ProjectBuild, ACommandLineThatLeavesOpenWhichInputCountsIsRefused) {
    Studio studio;
    const Args project = {"build", "game/game.twproj"};
    const struct {
        Args more;
        std::string message;
    } cases[] = {
        {{"--stub", "shared/Tessarwick.Launcher.exe"},
         "--stub cannot be given with a project, which names the build's inputs; change the project instead"},
        {{"--metadata", "game/game.txt"}, "--metadata cannot be given with a project"},
        {{"--icon", "game/art/game.ico"}, "--icon cannot be given with a project"},
        {{"--entry", "agent.exe=game/bin/shield.exe"}, "--entry cannot be given with a project"},
        {{"game/bin/shield.exe"}, "a project names its programs: give the project alone, without program files"},
        {{"game/game.twproj"}, "a project names its programs: give the project alone"},
        {{"--set", "version"}, "--set needs KEY=VALUE, got \"version\""},
        {{"--set", "=1"}, "--set needs KEY=VALUE, got \"=1\""},
        {{"--set", "a=1", "--set", "a=2"}, "--set a given twice"},
        {{"--set", "a=two\nlines"}, "--set a: a metadata key or value cannot hold a line feed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Args args = project;
        args.insert(args.end(), c.more.begin(), c.more.end());
        // The snapshots before and after cover the whole studio, so a stray output or temporary
        // file in any folder fails.
        const auto before = test::snapshot(studio.dir.path());
        const test::ToolResult result = studio.run(args);
        EXPECT_EQ(result.exit_code, 2);
        // The messages in the table are beginnings; what follows them on the line is left open.
        EXPECT_EQ(result.err.rfind("tessarwick-pack: error: " + c.message, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("Try 'tessarwick-pack build --help'."), std::string::npos);
        EXPECT_EQ(test::snapshot(studio.dir.path()), before);
    }

    // The stub s.exe does not exist, yet the error expected is the missing output: that is settled
    // before the inputs are read.
    write_bytes(studio.dir / "game/bare.twproj", "stub = \"s.exe\"\nmetadata = \"game.txt\"\n");
    const test::ToolResult no_output = studio.run({"build", "game/bare.twproj"});
    EXPECT_EQ(no_output.exit_code, 2);
    const std::string missing =
        "tessarwick-pack: error: missing --output: the project \"game/bare.twproj\" names no output\n";
    EXPECT_EQ(no_output.err.rfind(missing, 0), 0u) << no_output.err;
}

TEST(ProjectBuild, AProjectAtFaultIsNamedWithItsLineAndKey) {
    Studio studio;
    studio.project("strict = true\n");
    const test::ToolResult unknown = studio.run({"build", "game/game.twproj"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_EQ(unknown.err,
              "tessarwick-pack: error: project \"game/game.twproj\", line 5: unknown key \"strict\"; a "
              "project has the keys stub, metadata, icon and output and [[program]] tables\n");

    // Restores the valid project, so that the missing program file is the only fault left.
    studio.project("");
    std::filesystem::remove(studio.dir / "game/bin/shield.exe");
    const test::ToolResult missing = studio.run({"build", "game/game.twproj"});
    EXPECT_EQ(missing.exit_code, 1);
    // The path is shown joined to the project's folder, as seen from where the tool ran, and not
    // as bin/shield.exe, the way the project spells it.
    EXPECT_NE(missing.err.find("\"game/bin/shield.exe\""), std::string::npos) << missing.err;
    EXPECT_FALSE(std::filesystem::exists(studio.dir / "game/out"));
}

// Whatever is wrong is said with what and where: the project file, the
// line, the program; in Chinese, a Chinese sentence first.
TEST(ProjectBuild, EachFaultOfAProjectSaysWhatAndWhere) {
    const std::string at = "tessarwick-pack: error: project \"game/game.twproj\"";
    const struct {
        const char* what;
        std::string line;  // of the project, replaced by `by`
        std::string by;
        Args options;
        std::string expected;
    } cases[] = {
        {"a program's source missing", "source = \"bin/游戏登录器.exe\"", "source = \"bin/missing.exe\"", {},
         at + ", line 10, program 2 \"launcher.exe\": cannot read \"game/bin/missing.exe\""},
        {"a refused program name", "name = \"launcher.exe\"", "name = \"bin/launcher.exe\"", {},
         at + ", line 10, program 2 \"bin/launcher.exe\": entry \"bin/launcher.exe\": the launcher accepts only a bare "
              "file name"},
        {"a path with a line feed", "icon = \"art/game.ico\"", "icon = \"art\\new.ico\"", {},
         at + ", line 3: key \"icon\" holds a control character (\\x0a), which no path should; in double quotes a "
              "backslash starts an escape (\\n is a line feed): write paths with / or in single quotes"},
        {"a backslash that starts no escape", "icon = \"art/game.ico\"", "icon = \"art\\game.ico\"", {},
         at + ", line 3, column 13: not valid TOML: Error while parsing string: unknown escape sequence '\\g'; in "
              "double quotes a backslash starts an escape: write paths with / or in single quotes"},
        {"an output name longer than Windows allows", "output = \"out/Skyvault.exe\"",
         "output = \"out/" + std::string(300000, 'x') + "\"", {},
         "tessarwick-pack: error: the output \"game/out/" + std::string(591, 'x') + "\u2026" + std::string(200, 'x') +
             "\" (300009 B) has a file name of 300000 UTF-16 units; Windows file names hold at most 255"},
        {"not TOML, in Chinese", "icon = \"art/game.ico\"", "icon = ", {"--lang", "zh"},
         "tessarwick-pack: 错误：项目 \"game/game.twproj\" 第 3 行第 8 列：不是有效的 TOML：Error while parsing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row changes the project file, so each starts with a fresh studio.
        Studio studio;
        const std::string text = read_file(studio.dir / "game/game.twproj");
        // This is an offset into the text, not a line number.
        const std::size_t line = text.find(c.line);
        // If the fixture's wording changes and the piece is no longer found, the test stops here,
        // since no fault could be planted.
        ASSERT_NE(line, std::string::npos);
        write_bytes(studio.dir / "game/game.twproj", text.substr(0, line) + c.by + text.substr(line + c.line.size()));
        Args args = {"build", "game/game.twproj"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const test::ToolResult result = studio.run(args);
        EXPECT_EQ(result.exit_code, 1);
        // Comparing the start with EXPECT_EQ shows both texts when they differ.
        EXPECT_EQ(result.err.substr(0, c.expected.size()), c.expected) << result.err;
        // Guards the row with the 300000 letter name: a message may quote a value shortened, never
        // at full length.
        EXPECT_LT(result.err.size(), 4000u) << "a value quoted whole";
        EXPECT_FALSE(std::filesystem::exists(studio.dir / "game/out"));
    }

    Studio studio;
    // The length of 10 is needed because the text holds zero bytes: without it the string would
    // end after the first letter. The bytes are the mark FF FE and four letters of two bytes each.
    write_bytes(studio.dir / "game/game.twproj", std::string("\xFF\xFEs\0t\0u\0b\0", 10));
    const test::ToolResult utf16 = studio.run({"build", "game/game.twproj"});
    EXPECT_EQ(utf16.exit_code, 1);
    // The encoding is refused for the file as a whole, so no line or column follows the project's
    // name.
    EXPECT_EQ(utf16.err.rfind(at + ": the project file is UTF-16 (byte-order mark FF FE), which is not TOML; save the "
                                   "file as UTF-8",
                              0),
              0u)
        << utf16.err;
}

}  // namespace
}  // namespace tessarwick
