// A project opens into the form that builds its client; saving writes only
// what changed; files it names that are missing leave it open and are kept;
// a form made from a client is saved as a project by writing its programs
// and icon out of the client, and that project builds the same client.
#include "form/form_project.h"

#include "client/building/client_builder.h"
#include "form_fixture.h"
#include "icon_fixture.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tessarwick::form {
namespace {

using test::read_file;
using test::write_bytes;

// The text ends its lines in \r\n, and the tests compare files with it byte for byte. An edit or a
// save that wrote plain line feeds would fail them.
const std::string kMetadata = "product_name=Skyvault\r\nversion=1\r\n";

// The files of a project, as an operator keeps them beside it.
void write_inputs(const test::ScratchDir& dir, const std::string& stub) {
    std::filesystem::create_directories(dir / "bin");
    write_bytes(dir / "stub.exe", stub);
    write_bytes(dir / "game.txt", kMetadata);
    write_bytes(dir / "game.ico", test::ico_file({test::bitmap_image(16, 0xFF0000FF)}));
    // The two programs differ in content, so a program taken from the wrong source or packaged
    // under the wrong name changes the bytes of the built client.
    write_bytes(dir / "bin" / "launcher.exe", test::windows_program(std::string(5000, 'L')));
    write_bytes(dir / "bin" / "shield.exe", test::windows_program("-shield"));
}

// The client `spec` builds into `folder`, whatever the checks find. Its
// file name is always the same: the client's version information names it.
std::string built(client::ClientSpec spec, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path output = folder / "Game.exe";
    // `spec` is a copy, so the caller's own output stays as it was. An output named by a project,
    // such as out/Game.exe, is replaced here, which keeps each build in its own folder.
    spec.output = output;
    spec.allow_broken = true;
    client::build_client(spec);
    return read_file(output);
}

// Two saves follow one opening, each with one of its two flags set: the first writes the metadata
// file alone, the second the project file alone. The second starts from the form the first
// returned, so it builds on the state after that save.
TEST(FormProject, AProjectOpensAsItsFilesAndSavesOnlyWhatChanged) {
    test::ScratchDir dir;
    write_inputs(dir, test::launcher_stub());
    const std::filesystem::path file = dir / "game.twproj";
    // The comment, the single quotes and the missing blank lines are there on purpose: a project
    // file written by the form has none of these, so finding this exact text later proves that the
    // file was left alone.
    const std::string written =
        "# by hand\nstub = 'stub.exe'\nmetadata = \"game.txt\"\nicon = \"game.ico\"\n"
        "output = \"out/Game.exe\"\n[[program]]\nname = \"launcher.exe\"\n"
        "source = \"bin/launcher.exe\"\n[[program]]\nname = \"guard.exe\"\n"
        "source = \"bin/shield.exe\"\n";
    write_bytes(file, written);

    // The list starts with one leftover entry, so the check for an empty list fails if opening
    // only appends to what the caller passed.
    std::vector<UnreadFile> unread(1);
    ClientForm form = open_project_file(file, unread);
    EXPECT_TRUE(unread.empty());
    EXPECT_EQ(form.project_path, file);
    EXPECT_EQ(form.metadata_path, dir / "game.txt");
    EXPECT_EQ(client::document_text(form.metadata), kMetadata);
    EXPECT_EQ(form.stub, dir / "stub.exe");
    EXPECT_EQ(form.output, dir / "out/Game.exe");
    ASSERT_TRUE(form.icon.has_value());
    EXPECT_EQ(form.icon->bytes, read_file(dir / "game.ico"));
    ASSERT_EQ(form.programs.size(), 2u);
    EXPECT_EQ(form.programs[0].source.name, "launcher.exe");
    EXPECT_EQ(form.programs[1].source.name, "guard.exe") << "the project's entry name, not the file's";
    EXPECT_EQ(form.programs[1].size, read_file(dir / "bin" / "shield.exe").size());
    // The same project is built twice, once through the form and once straight from its file.
    // Equal bytes show that the form lost or changed nothing the build uses.
    EXPECT_EQ(built(build_spec(form), dir / "form"),
              built(client::project_spec(client::read_project(file)), dir / "project"));

    set_field(form, "version", "2");
    ClientForm saved = save_project(form, file, project_files(form, file), {true, false});
    EXPECT_EQ(read_file(dir / "game.txt"), "product_name=Skyvault\r\nversion=2\r\n");
    EXPECT_EQ(read_file(file), written) << "the project file was written, though none of its parts changed";

    // Both changes belong to the project file, not to the metadata: the new order of programs must
    // show in the order of the tables, and an empty output must leave the output line out
    // altogether.
    std::swap(saved.programs[0], saved.programs[1]);
    saved.output.clear();
    save_project(saved, file, project_files(saved, file), {false, true});
    EXPECT_EQ(read_file(dir / "game.txt"), "product_name=Skyvault\r\nversion=2\r\n");
    // The form holds full paths below the scratch folder, yet they are written relative to the
    // project file's folder and with forward slashes. The rewrite also drops the comment made by
    // hand and turns single quotes into double ones.
    EXPECT_EQ(read_file(file),
              "stub = \"stub.exe\"\nmetadata = \"game.txt\"\nicon = \"game.ico\"\n\n"
              "[[program]]\nname = \"guard.exe\"\nsource = \"bin/shield.exe\"\n\n"
              "[[program]]\nname = \"launcher.exe\"\nsource = \"bin/launcher.exe\"\n");
}

// Of the five files named, only bin/shield.exe exists. The form must still open, report the other
// four, and name them unchanged when saved.
TEST(FormProject, FilesThatAreMissingLeaveTheProjectOpenAndAreKept) {
    test::ScratchDir dir;
    write_inputs(dir, test::launcher_stub());
    const std::filesystem::path file = dir / "game.twproj";
    write_bytes(file,
                "stub = \"gone/stub.exe\"\nmetadata = \"new.txt\"\nicon = \"gone.ico\"\n"
                "[[program]]\nname = \"shield.exe\"\nsource = \"bin/shield.exe\"\n"
                "[[program]]\nname = \"launcher.exe\"\nsource = \"gone/launcher.exe\"\n");

    std::vector<UnreadFile> unread;
    const ClientForm form = open_project_file(file, unread);
    ASSERT_EQ(unread.size(), 4u);
    // The order is that of reading, not that of the project file: the metadata comes first
    // although the file names the stub before it.
    const UnreadFile::Kind kinds[] = {UnreadFile::Kind::metadata, UnreadFile::Kind::stub, UnreadFile::Kind::icon,
                                      UnreadFile::Kind::program};
    // The closing quote is part of what is searched for, so the reason must quote a path that ends
    // in this name.
    const char* named[] = {"new.txt\"", "stub.exe\"", "gone.ico\"", "launcher.exe\""};
    for (std::size_t i = 0; i < unread.size(); ++i) {
        EXPECT_EQ(unread[i].kind, kinds[i]) << i;
        const std::string reason = unread[i].reason.text(platform::Language::english);
        EXPECT_NE(reason.find(named[i]), std::string::npos) << reason;
    }
    EXPECT_EQ(unread[3].name, "launcher.exe");
    EXPECT_EQ(client::document_text(form.metadata), "");

    // The build waits for them: the findings say which, and nothing about
    // bytes the form does not have.
    const std::vector<client::Finding> findings = form_findings(form);
    std::vector<client::FindingSubject::Kind> unreadable;
    for (const client::Finding& finding : findings) {
        // A program that could not be read has no bytes either. Reporting it as an empty file
        // would send the operator after the wrong problem.
        EXPECT_NE(finding.code, "program-empty");
        if (finding.code != "input-unreadable") continue;
        EXPECT_EQ(finding.severity, client::Severity::error);
        unreadable.push_back(finding.subject.kind);
    }
    // Four files are unread, but under this code the findings name just the program and the icon,
    // in that order. A missing stub or metadata file must not turn up here.
    EXPECT_EQ(unreadable, (std::vector{client::FindingSubject::Kind::entry, client::FindingSubject::Kind::icon}));
    EXPECT_FALSE(build_spec(form).icon_bytes.has_value()) << "an icon not read has no bytes";

    // Saved again, the project still names every file, and the metadata file is made.
    save_project(form, file, project_files(form, file), {});
    EXPECT_EQ(read_file(dir / "new.txt"), "");
    const client::Project project = client::read_project(file);
    EXPECT_EQ(project.stub, dir / "gone/stub.exe");
    EXPECT_EQ(project.icon, dir / "gone.ico");
    ASSERT_EQ(project.programs.size(), 2u);
    EXPECT_EQ(project.programs[1].source, dir / "gone/launcher.exe");

    // A metadata file that is there is read, or the project does not open.
    std::filesystem::create_directories(dir / "new.txt.d");
    // new.txt.d is a folder, so it exists but cannot be read as a text. That sets it apart from
    // the missing new.txt above, which opened as an empty text.
    write_bytes(file, "stub = \"stub.exe\"\nmetadata = \"new.txt.d\"\n");
    EXPECT_THROW(open_project_file(file, unread), std::runtime_error);
}

// The client built first is the reference. It is opened as a form, saved as a project and built
// again, and each later build must match it byte for byte, with an icon of its own and without.
TEST(FormProject, AFormFromAClientIsSavedAsAProjectThatBuildsTheSameClient) {
    const std::string stub_icon = test::ico_file({test::bitmap_image(32, 0xFF00FF00)});
    for (const bool icon : {true, false}) {
        SCOPED_TRACE(icon ? "with an icon of its own" : "with the stub's icon");
        test::ScratchDir dir;
        // The stub shows an icon in both rounds. In the round without game.ico the form must not
        // take that icon for the client's own, or the saved project would name an icon it should
        // not have.
        write_inputs(dir, stub_with_icon(stub_icon));
        client::ClientSpec spec;
        spec.stub = dir / "stub.exe";
        spec.metadata = dir / "game.txt";
        if (icon) spec.icon = dir / "game.ico";
        spec.entries = {{"launcher.exe", dir / "bin" / "launcher.exe"}, {"shield.exe", dir / "bin" / "shield.exe"}};
        const std::string client = built(spec, dir / "client");
        platform::Message icon_problem;
        const ClientForm form = open_client_file(dir / "client" / "Game.exe", dir / "stub.exe", icon_problem);

        std::filesystem::create_directories(dir / "sky" / "sky files");
        // This file is in the way of a program to be written out. It must be listed as existing
        // before the save, and hold the program's bytes after it.
        write_bytes(dir / "sky" / "sky files" / "shield.exe", "an older file");
        const std::filesystem::path file = dir / "sky" / "sky.twproj";
        EXPECT_THROW(form_project(form), std::invalid_argument) << "a project names no part of a client";
        const ProjectFiles files = project_files(form, file);
        const std::filesystem::path folder = dir / "sky" / "sky files";
        // The names come from the project's: sky.twproj gets its metadata in sky.txt beside it,
        // while the programs and sky.ico go into the folder "sky files".
        EXPECT_EQ(files.metadata, dir / "sky" / "sky.txt");
        EXPECT_EQ(files.folder, folder);
        EXPECT_EQ(files.programs, (std::vector{folder / "launcher.exe", folder / "shield.exe"}));
        EXPECT_EQ(files.icon, icon ? folder / "sky.ico" : std::filesystem::path());
        EXPECT_EQ(files.existing, std::vector{folder / "shield.exe"});

        const ClientForm saved = save_project(form, file, files, {});
        EXPECT_EQ(saved.project_path, file);
        EXPECT_TRUE(saved.opened_client.empty());
        EXPECT_EQ(read_file(files.metadata), kMetadata);
        EXPECT_EQ(read_file(folder / "shield.exe"), read_file(dir / "bin" / "shield.exe"));
        EXPECT_EQ(saved.icon.has_value(), icon);
        const client::Project project = client::read_project(file);
        EXPECT_EQ(project.icon.empty(), !icon);
        // The first build reads the project back from disk, the second uses the form that the save
        // returned. Both are needed, since either could be wrong while the other is right.
        EXPECT_EQ(built(client::project_spec(project), dir / "again"), client);
        EXPECT_EQ(built(build_spec(saved), dir / "form"), client);
    }
}

// A program written out of a client is named as the package names it: a
// name that cannot be a file there is renamed first.
TEST(FormProject, AProgramWhoseNameCannotBeAFileStaysInTheClient) {
    test::ScratchDir dir;
    write_inputs(dir, test::launcher_stub());
    client::ClientSpec spec;
    spec.stub = dir / "stub.exe";
    spec.metadata = dir / "game.txt";
    spec.entries = {{"launcher.exe", dir / "bin" / "launcher.exe"}};
    built(spec, dir / "client");
    platform::Message icon_problem;
    ClientForm form = open_client_file(dir / "client" / "Game.exe", dir / "stub.exe", icon_problem);
    // On Windows the backslash separates folders, so joining this name to the project's folder of
    // files would lead out of that folder.
    form.programs[0].source.name = "..\\launcher.exe";
    try {
        project_files(form, dir / "game.twproj");
        ADD_FAILURE() << "a name that is not a file name was written out";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("rename the program"), std::string::npos) << failure.what();
    }
    // The program now comes from a file on disk, which the project can name as its source. The
    // same entry name is then no obstacle, because no file has to be made from it.
    form.programs[0] = program_from_file(dir / "bin" / "launcher.exe");
    form.programs[0].source.name = "..\\launcher.exe";
    EXPECT_NO_THROW(project_files(form, dir / "game.twproj")) << "a file of its own is not written out";
}

}  // namespace
}  // namespace tessarwick::form
