// Project files: what the reader takes and refuses (naming the file, the
// line and the key), and the writer's text, which the reader takes back as
// the same build.
#include "client/projects/project_file.h"
#include "client/projects/toml_reading.h"
#include "platform/failure.h"
#include "small_stack.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string_view>

namespace tessarwick {
namespace {

using client::ProjectProgram;
using test::read_file;

// Used for messages alone: parse_project gets its text from the caller, and no such file exists.
// u8path reads the bytes as UTF-8 whatever the system's narrow encoding is, and the Chinese folder
// name checks that messages keep it intact.
const std::filesystem::path kFile = std::filesystem::u8path("游戏/game.twproj");

std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

// The first text is the usual layout; the second says the same kind of thing with other TOML
// forms: a byte-order mark, comments, single and triple quotes, and an inline table.
TEST(ProjectFile, TheLayoutOfAProjectReadsAsTheBuildItNames) {
    const client::Project project = client::parse_project(
        "stub = \"Tessarwick.Launcher.exe\"\n"
        "metadata = \"game.txt\"\n"
        "icon = \"game.ico\"\n"
        "output = \"Game.Client.exe\"\n"
        "\n"
        "[[program]]\n"
        "name = \"shield.exe\"\n"
        "source = \"bin/shield.exe\"\n"
        "\n"
        "[[program]]\n"
        "name = \"launcher.exe\"\n"
        "source = \"bin/GameLauncher.exe\"\n",
        kFile);
    // Paths come back as written. parse_project does not put the folder of kFile in front of them.
    EXPECT_EQ(project.stub, "Tessarwick.Launcher.exe");
    EXPECT_EQ(project.metadata, "game.txt");
    EXPECT_EQ(project.icon, "game.ico");
    EXPECT_EQ(project.output, "Game.Client.exe");
    // Stops before the indexing below if a program is missing.
    ASSERT_EQ(project.programs.size(), 2u);
    EXPECT_EQ(project.programs[0].name, "shield.exe");
    EXPECT_EQ(project.programs[0].source, "bin/shield.exe");
    EXPECT_EQ(project.programs[1].name, "launcher.exe");
    EXPECT_EQ(project.programs[1].source, "bin/GameLauncher.exe");

    // Any TOML that says the same is the same project; icon, output and
    // programs may be left out.
    const client::Project inline_tables = client::parse_project(
        "\xEF\xBB\xBF# a comment\nmetadata = 'game.txt'  # why\nstub = \"\"\"Tessarwick.Launcher.exe\"\"\"\n"
        "program = [{name = \"a.exe\", source = 'C:\\Games\\a.exe'}]\n",
        kFile);
    EXPECT_EQ(inline_tables.stub, "Tessarwick.Launcher.exe");
    // A key left out gives an empty path, which is how callers tell that no icon or output was
    // named. An empty string in the file is refused, so the two cannot be confused.
    EXPECT_TRUE(inline_tables.icon.empty());
    EXPECT_TRUE(inline_tables.output.empty());
    ASSERT_EQ(inline_tables.programs.size(), 1u);
    // Single quotes make a TOML literal string, where backslashes are plain characters; the
    // doubled ones here are for C++.
    EXPECT_EQ(inline_tables.programs[0].source, "C:\\Games\\a.exe");
}

// Covers three stages of refusal: text turned away before toml++ sees it (UTF-16, too many dots,
// characters it has no answer for), text toml++ rejects, and valid TOML that is not a project.
TEST(ProjectFile, ABadProjectIsRefusedNamingTheFileTheLineAndTheKey) {
    // Messages about a place continue with "line"; those about a missing top-level key or the
    // encoding have no line to give and are written out without this start.
    const std::string at = "project \"游戏/game.twproj\", ";
    const std::string head = "stub = \"s.exe\"\nmetadata = \"m.txt\"\n";
    const struct {
        const char* what;
        std::string text;
        // The start of the message. Columns count from 1: in icon = "bin\shield.exe" the quote is
        // column 8 and the "s" after the backslash is column 13. The dots of x.a.a stand in
        // columns 2, 4 and so on, so the 257th, the first too many, is at 514, or at 515 after a
        // "[".
        std::string message;
    } cases[] = {
        {"not TOML", head + "icon = \n",
         at + "line 3, column 8: not valid TOML: Error while parsing key-value pair: "
              "expected value, saw '\\n'"},
        {"a key given twice", head + "stub = \"t.exe\"\n",
         at + "line 3, column 8: not valid TOML: Error while parsing key-value pair: cannot redefine existing "
              "string 'stub'"},
        {"an unknown key", head + "\nicno = \"game.ico\"\n",
         at + "line 4: unknown key \"icno\"; a project has the keys stub, metadata, icon and output and [[program]] "
              "tables"},
        {"the first unknown key by line", "zeta = 1\n" + head + "alpha = 2\n", at + "line 1: unknown key \"zeta\"; "},
        {"an unknown key of a program", head + "[[program]]\nname = \"a.exe\"\nsourse = \"a.exe\"\n",
         at + "line 5: unknown key \"sourse\" of program 1; a [[program]] has the keys name and source"},
        {"no stub", "metadata = \"m.txt\"\n",
         "project \"游戏/game.twproj\": no \"stub\" key; name the launcher stub, such as stub = "
         "\"Tessarwick.Launcher.exe\""},
        {"no metadata", "stub = \"s.exe\"\n",
         "project \"游戏/game.twproj\": no \"metadata\" key; name the metadata file, such as metadata = \"game.txt\""},
        {"a path of the wrong type", "stub = 7\nmetadata = \"m.txt\"\n",
         at + "line 1: key \"stub\" must be a string, not an integer"},
        {"a table for a path", head + "[output]\nfile = \"x.exe\"\n",
         at + "line 3: key \"output\" must be a string, not a table"},
        {"true for a path", head + "icon = true\n", at + "line 3: key \"icon\" must be a string, not true or false"},
        {"an empty path", "stub = \"s.exe\"\nmetadata = \"\"\n", at + "line 2: key \"metadata\" is empty"},
        {"a NUL in a path", head + "output = \"a\\u0000b.exe\"\n",
         at + "line 3: key \"output\" holds a NUL character, which no path can"},
        {"a program without a name",
         head + "[[program]]\nname = \"a.exe\"\nsource = \"a.exe\"\n\n[[program]]\nsource = \"b.exe\"\n",
         at + "line 7: program 2 has no \"name\" key; give its entry name, such as name = \"shield.exe\""},
        {"a program without a source", head + "[[program]]\nname = \"launcher.exe\"\n",
         at + "line 3: program 1 has no \"source\" key; name the file packaged as \"launcher.exe\""},
        {"an empty entry name", head + "[[program]]\nname = \"\"\nsource = \"a.exe\"\n",
         at + "line 4: key \"name\" of program 1 is empty"},
        {"a name of the wrong type", head + "[[program]]\nname = 1.5\nsource = \"a.exe\"\n",
         at + "line 4: key \"name\" of program 1 must be a string, not a number"},
        {"a program that is a string", head + "program = \"a.exe\"\n",
         at + "line 3: key \"program\" must be [[program]] tables, not a string"},
        {"a program that is one table", head + "[program]\nname = \"a.exe\"\nsource = \"a.exe\"\n",
         at + "line 3: key \"program\" must be [[program]] tables, not a table"},
        {"a program that is a date", head + "program = [1979-05-27]\n",
         at + "line 3: program 1 must be a table of name and source, not a date"},
        {"a backslash that starts no escape", head + "icon = \"bin\\shield.exe\"\n",
         at + "line 3, column 13: not valid TOML: Error while parsing string: unknown escape sequence '\\s'; in double "
              "quotes a backslash starts an escape: write paths with / or in single quotes, such as 'bin\\shield.exe'"},
        {"a backslash that makes a line feed", head + "output = \"build\\new.exe\"\n",
         at + "line 3: key \"output\" holds a control character (\\x0a), which no path should; in double quotes a "
              "backslash starts an escape (\\n is a line feed): write paths with / or in single quotes, such as "
              "'build\\new.exe'"},
        {"a tab in a program's source", head + "[[program]]\nname = \"a.exe\"\nsource = \"bin\\ta.exe\"\n",
         at + "line 5: key \"source\" of program 1 holds a control character (\\x09)"},
        {"a UTF-16 project", std::string("\xFF\xFEs\0t\0u\0b\0", 10),
         "project \"游戏/game.twproj\": the project file is UTF-16 (byte-order mark FF FE), which is not TOML; save the "
         "file as UTF-8"},
        {"a UTF-16 project without a byte-order mark", std::string("s\0t\0u\0b\0", 8),
         "project \"游戏/game.twproj\": the project file is UTF-16 (NUL bytes between its letters)"},
        // toml++ 3.3.0 has no answer for these characters outside strings:
        // undefined behaviour were it handed them.
        {"a bare key with an accent", head + "caf\u00e9 = 1\n", at + "line 3, column 4: not valid TOML: "},
        {"a table name with an accent", head + "[caf\u00e9]\n", at + "line 3, column 5: not valid TOML: "},
        {"a bare key in hiragana", head + "\u3042 = 1\n", at + "line 3, column 1: not valid TOML: "},
        {"a presentation form after a value", head + "icon = 1\uFE50\n", at + "line 3, column 9: not valid TOML: "},
        {"an accent after a line-ending backslash",
         head + "[[program]]\nname = \"a.exe\"\nsource = \"\"\"a\\\n  \u00e9\"\"\"\n",
         at + "line 6, column 3: \"\u00e9\" begins the text after a line-ending backslash, where it cannot be read"},
        // toml++ walks a dotted name recursively, a level per part.
        {"a key of 30,000 parts", head + "x" + repeated(".a", 30000) + " = 1\n",
         at + "line 3, column 514: more than 256 dots on one line; keys and table names of so many parts are not read"},
        {"a table name of 100,000 parts", head + "[x" + repeated(".a", 100000) + "]\n",
         at + "line 3, column 515: more than 256 dots on one line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Must throw: reaching the next line means a bad project was taken. An exception that
            // is not a runtime_error leaves the test body and fails the test as well.
            client::parse_project(c.text, kFile);
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error& failure) {
            const std::string message = failure.what();
            // Cutting the message to the expected length compares its start. A message shorter
            // than expected stays whole and so differs.
            EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
        }
    }
}

// The build is given with full paths and written with paths relative to the project file's folder,
// so the folder tree can be moved as a whole.
TEST(ProjectFile, WrittenRelativeToItsFolderAndReadBackAsTheSameBuild) {
    test::ScratchDir dir;
    const std::filesystem::path root = dir.path();
    client::Project project;
    // Lies outside the project's folder, so it has to be written with "../".
    project.stub = root / "shared" / "Tessarwick.Launcher.exe";
    project.metadata = root / "project" / "游戏.txt";
    // The detour through art/.. must be gone from the file, which names just "game.ico".
    project.icon = root / "project" / "art" / ".." / "game.ico";
    // The double quotes in the name have to be escaped in the written TOML string, or they would
    // end it early.
    project.output = root / "project" / "out" / "Game \"Client\".exe";
    project.programs = {{"shield.exe", root / "project" / "bin" / "shield.exe"},
                        {"启动器.exe", root / "project" / "bin" / "GameLauncher.exe"},
                        {"tessarwick-agent.exe", root / "agent" / "agent.exe"}};
    const std::filesystem::path file = root / "project" / "game.twproj";
    // Makes the folder that the project file goes into. The stub, the metadata and the programs
    // are not created, so writing and reading back have to work without them.
    std::filesystem::create_directories(file.parent_path());
    client::write_project(file, project);

    const std::string text = read_file(file);
    // The text is fixed byte for byte: "/" between folders on every platform, an empty line before
    // each program, and Chinese names as plain UTF-8, not as escapes.
    EXPECT_EQ(text,
              "stub = \"../shared/Tessarwick.Launcher.exe\"\n"
              "metadata = \"游戏.txt\"\n"
              "icon = \"game.ico\"\n"
              "output = \"out/Game \\\"Client\\\".exe\"\n"
              "\n"
              "[[program]]\n"
              "name = \"shield.exe\"\n"
              "source = \"bin/shield.exe\"\n"
              "\n"
              "[[program]]\n"
              "name = \"启动器.exe\"\n"
              "source = \"bin/GameLauncher.exe\"\n"
              "\n"
              "[[program]]\n"
              "name = \"tessarwick-agent.exe\"\n"
              "source = \"../agent/agent.exe\"\n");
    const client::Project back = client::read_project(file);
    // Compares by spelling after making both absolute and resolving ".." in the text.
    // std::filesystem::equivalent would not do, as it needs files that exist. absolute() starts
    // from the current directory, so read_project has to give paths that hold from there, not from
    // the project's folder.
    const auto same_place = [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return std::filesystem::absolute(a).lexically_normal() == std::filesystem::absolute(b).lexically_normal();
    };
    EXPECT_TRUE(same_place(back.stub, project.stub)) << back.stub;
    EXPECT_TRUE(same_place(back.metadata, project.metadata)) << back.metadata;
    EXPECT_TRUE(same_place(back.icon, project.icon)) << back.icon;
    EXPECT_TRUE(same_place(back.output, project.output)) << back.output;
    // Guards the loop below, which indexes both lists with one counter.
    ASSERT_EQ(back.programs.size(), project.programs.size());
    for (std::size_t i = 0; i < project.programs.size(); ++i) {
        EXPECT_EQ(back.programs[i].name, project.programs[i].name);
        EXPECT_TRUE(same_place(back.programs[i].source, project.programs[i].source)) << back.programs[i].source;
    }

    // Saved again, unchanged: the same bytes, so version control shows no change.
    client::write_project(file, back);
    // back holds paths as read_project gives them, not the ones first written, so the relative
    // form must come out the same from either.
    EXPECT_EQ(read_file(file), text);
}

TEST(ProjectFile, OnlyWhatAProjectFileCanHoldIsWritten) {
    client::Project project;
    project.metadata = "game.txt";
    // The stub is still empty here. A project without one is refused on writing, as the reader
    // would refuse the file.
    EXPECT_THROW(client::project_text(project), platform::Failure);
    project.stub = "Tessarwick.Launcher.exe";
    // The empty icon and output and the empty program list leave no lines behind; written as empty
    // strings, the two paths would be refused on reading.
    EXPECT_EQ(client::project_text(project), "stub = \"Tessarwick.Launcher.exe\"\nmetadata = \"game.txt\"\n");
    // The byte FF occurs nowhere in UTF-8, and TOML text has to be UTF-8, so such a name cannot be
    // written.
    project.programs = {{"bad\xFF.exe", "a.exe"}};
    EXPECT_THROW(client::project_text(project), platform::Failure);
    // The same rule for a source, where the bad byte comes out of a path and not out of a string.
    project.programs = {{"a.exe", std::filesystem::u8path("bad\xFF.exe")}};
    EXPECT_THROW(client::project_text(project), platform::Failure);
}

// The counterpart of the refusals for accents and hiragana in bare keys: inside strings and
// comments the same characters are fine.
TEST(ProjectFile, AnyCharacterInAStringIsTaken) {
    const client::Project project = client::parse_project(
        "stub = \"caf\u00e9/\u0416.exe\"\nmetadata = '\u3042\uFE50.txt'  # \u00e9 \u3042\n"
        "[[program]]\nname = \"\u00e9\u3000.exe\"\nsource = \"\"\"a\\\n  b\u00e9\"\"\"\n",
        kFile);
    // u8string gives UTF-8 on every platform, so the comparison does not depend on the system's
    // narrow encoding.
    EXPECT_EQ(project.stub.u8string(), "caf\u00e9/\u0416.exe");
    EXPECT_EQ(project.metadata.u8string(), "\u3042\uFE50.txt");
    ASSERT_EQ(project.programs.size(), 1u);
    EXPECT_EQ(project.programs[0].name, "\u00e9\u3000.exe");
    // A backslash at the end of a line in a triple-quoted string drops the line break and the
    // spaces that start the next line, so "a" and "bé" join up.
    EXPECT_EQ(project.programs[0].source, "ab\u00e9");
    try {
        // In quotes this key is valid TOML, so the refusal comes from the check for unknown keys
        // and names the key; the same character as a bare key is refused as invalid TOML.
        client::parse_project("stub = \"s\"\nmetadata = \"m\"\n\"\u3042\" = 1\n", kFile);
        ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "project \"游戏/game.twproj\", line 3: unknown key \"\u3042\"; a project has the "
                                     "keys stub, metadata, icon and output and [[program]] tables");
    }
}

// Entry names may hold control characters, which paths may not, so the difficult text goes into
// name and the source stays plain.
TEST(ProjectFile, WhatIsWrittenReadsBackAsWritten) {
    client::Project project;
    project.stub = "s.exe";
    project.metadata = "m.txt";
    // Each of these is lost or changed if written carelessly. TOML drops a line feed right after
    // opening triple quotes, a carriage return before a line feed may be normalised away, and
    // quotes, triple quotes and backslashes can end a string or start an escape.
    for (const char* name : {"\nx", "\n", "a\nb", "a\r\nb", "\r", "\ttab\t", "\"'\\", "'''", "\"\"\"", "\u00e9\u3042"}) {
        project.programs.push_back({name, "bin/a.exe"});
    }
    const client::Project back = client::parse_project(client::project_text(project), kFile);
    ASSERT_EQ(back.programs.size(), project.programs.size());
    for (std::size_t i = 0; i < project.programs.size(); ++i) EXPECT_EQ(back.programs[i].name, project.programs[i].name);
}

// Windows gives a program's main thread 1 MiB of stack: a project of any
// shape is read or refused within it.
TEST(ProjectFile, AnyProjectIsReadOrRefusedOnAOneMebibyteStack) {
    const std::string head = "stub = \"s.exe\"\nmetadata = \"m.txt\"\n";
    // Ends without a comma because the refusals go on in two ways: ": " when just the line is
    // known and ", column" when the place in it is known too.
    const std::string at = "project \"游戏/game.twproj\", line 3";
    // The limit comes from the reader itself, so the deepest accepted text grows with it if the
    // limit is raised, and this test then shows whether the stack still holds.
    const std::size_t most = client::kMostDotsOnALine;
    // The deepest tree toml++ is handed: a table name and a key of the
    // most parts, the key's value nested as deep as toml++ reads.
    const std::string deepest = "[t" + repeated(".t", most) + "]\nk" + repeated(".k", most - 1) + " = " +
                                repeated("[", 254) + "{a = 1}" + repeated("]", 254) + "\n";
    const struct {
        const char* what;
        // The deepest text is refused for its unknown key "t", a check that comes after parsing;
        // the message therefore shows that the whole tree was built and walked within the stack.
        std::string text;
        // For the nested arrays, "k = " takes 4 columns and column 261 is the 257th bracket, where
        // toml++ gives up.
        std::string refusal;  // its start; empty: taken
    } cases[] = {
        {"the deepest names read", head + deepest, at + ": unknown key \"t\""},
        {"a key of 30,000 parts", head + "x" + repeated(".a", 30000) + " = 1\n", at + ", column 514: more than 256 dots"},
        {"a table name of 100,000 parts", head + "[x" + repeated(".a", 100000) + "]\n", at + ", column 515: more than"},
        {"arrays nested 100,000 deep", head + "k = " + repeated("[", 100000) + "\n", at + ", column 261: not valid TOML"},
        {"a flat project", head + "[[program]]\nname = \"a.exe\"\nsource = \"a.exe\"\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives the text of the refusal, or nothing if the project was taken. The lambda refers to
        // c, so c has to outlive the call, as it does here.
        const std::optional<std::string> refusal = test::on_small_stack([&] { client::parse_project(c.text, kFile); });
        EXPECT_EQ(refusal.value_or("").substr(0, c.refusal.size()), c.refusal);
        // Needed beside the line above: with an empty refusal that line compares two empty strings
        // and would pass for any message at all.
        EXPECT_EQ(refusal.has_value(), !c.refusal.empty());
    }
}

// The extension alone decides, without opening the file. Letter case does not matter, so
// GAME.TwProj counts.
TEST(ProjectFile, AProjectIsKnownByItsExtension) {
    EXPECT_TRUE(client::is_project_file("game.twproj"));
    EXPECT_TRUE(client::is_project_file("C:/Games/GAME.TwProj"));
    // The last extension is the one that counts: this is an .exe, and ".twproj.txt" below is a
    // .txt.
    EXPECT_FALSE(client::is_project_file("game.twproj.exe"));
    EXPECT_FALSE(client::is_project_file("game.toml"));
    EXPECT_FALSE(client::is_project_file(".twproj.txt"));
}

}  // namespace
}  // namespace tessarwick
