// Opening and saving without a change gives the metadata file back byte for
// byte; a client opened in the form builds again into the same client, over
// itself too; a failed save leaves the file as it was; an output that would
// overwrite an input is a finding before the build.
#include "form/client_form.h"
#include "form/outside_changes.h"

#include "client/building/client_builder.h"
#include "form_fixture.h"
#include "icon_fixture.h"
#include "pe/icon_file.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tessarwick::form {
namespace {

using test::read_file;
using test::write_bytes;
using namespace std::string_literals;

// Everything a careless rewrite would lose: a byte order mark, a line without an equals sign, both
// kinds of line end, a blank line, a doubled carriage return and a last line without an end.
const std::string kMetadata = "\xEF\xBB\xBFjunk\r\nproduct_name=Saved\r\nunknown=1\n\nversion=2\r\r\nroute.a=1,tcp,1,1,true";

TEST(FormFiles, OpeningAndSavingGivesTheFileBackByteForByte) {
    test::ScratchDir dir;
    write_bytes(dir / "game.txt", kMetadata);
    ClientForm form = open_metadata_file(dir / "game.txt", dir / "stub.exe");
    EXPECT_EQ(form.metadata_path, dir / "game.txt");
    save_metadata(form, dir / "copy.txt");
    EXPECT_EQ(read_file(dir / "copy.txt"), kMetadata);

    // Only the version line changes. Its extra carriage return goes with the old value, so
    // "version=2\r\r\n" becomes "version=3\r\n", while the last line still has no end.
    set_field(form, "version", "3");
    save_metadata(form, dir / "game.txt");
    EXPECT_EQ(read_file(dir / "game.txt"),
              "\xEF\xBB\xBFjunk\r\nproduct_name=Saved\r\nunknown=1\n\nversion=3\r\nroute.a=1,tcp,1,1,true");
}

TEST(FormFiles, AFailedSaveNamesTheFileAndLeavesNothingBehind) {
    test::ScratchDir dir;
    const ClientForm form = new_form(dir / "stub.exe");
    try {
        save_metadata(form, dir / "missing" / "game.txt");
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& failure) {
        // The closing quote is part of the search, so the message has to give the path in quotes,
        // right up to the file's name.
        EXPECT_NE(std::string(failure.what()).find("game.txt\""), std::string::npos) << failure.what();
    }
    EXPECT_THROW(open_metadata_file(dir / "absent.txt", dir / "stub.exe"), std::runtime_error);
    // An empty folder proves that the failed save left no temporary file and did not create the
    // missing folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FormFiles, TheOutputGoesBesideTheMetadataUnderItsOutputName) {
    ClientForm form = new_form("stub.exe");
    // A form without a metadata path has no folder to go by, so the suggestion is a bare file
    // name.
    EXPECT_EQ(suggested_output(form), "Tessarwick.Client.exe");
    form.metadata_path = std::filesystem::path("games") / "game.txt";
    set_field(form, "output_name", "Game.exe");
    EXPECT_EQ(suggested_output(form), std::filesystem::path("games") / "Game.exe");
    set_field(form, "output_name", "Game\xB9\xA4.exe");  // saved in GBK: still a name
    // Neither byte is valid UTF-8 and each becomes one replacement character. The expected name is
    // a UTF-16 literal, so it does not pass through the system's code page.
    EXPECT_EQ(suggested_output(form), std::filesystem::path("games") / u"Game\uFFFD\uFFFD.exe");
}

// The client and the stub it was built on: opening a client in the form takes both paths.
struct BuiltClient {
    std::filesystem::path stub, path;
};

// A client built the command line's way from files, with `icon` or none.
BuiltClient build_from_files(const test::ScratchDir& dir, const std::string& stub_bytes, bool icon) {
    write_bytes(dir / "stub.exe", stub_bytes);
    write_bytes(dir / "meta.txt", kMetadata);
    // The icon file is written even when the client is built without it, because some tests choose
    // it later.
    write_bytes(dir / "game.ico", test::ico_file({test::bitmap_image(16, 0xFF0000FF)}));
    // More than 4096 bytes, so the beginning that the form keeps of a program is shorter than the
    // program itself.
    write_bytes(dir / "launcher.exe", test::windows_program(std::string(5000, 'L')));
    write_bytes(dir / "shield.exe", test::windows_program("-shield"));
    client::ClientSpec spec;
    spec.stub = dir / "stub.exe";
    spec.metadata = dir / "meta.txt";
    if (icon) spec.icon = dir / "game.ico";
    // The order is kept in the client, so programs[0] is the launcher in the tests that open it
    // again.
    spec.entries = {{"launcher.exe", dir / "launcher.exe"}, {"shield.exe", dir / "shield.exe"}};
    spec.output = dir / "client.exe";
    client::build_client(spec);
    return {spec.stub, spec.output};
}

TEST(FormFiles, AnOpenedClientBuildsAgainIntoTheSameClient) {
    // It differs in size and colour from the icon in "game.ico", so the test can tell which of the
    // two an opened client gives back.
    const std::string stub_icon = test::ico_file({test::bitmap_image(32, 0xFF00FF00)});
    const std::string stub = stub_with_icon(stub_icon);
    for (const bool icon : {true, false}) {
        SCOPED_TRACE(icon ? "with an icon of its own" : "with the stub's icon");
        test::ScratchDir dir;
        const BuiltClient client = build_from_files(dir, stub, icon);
        // It starts with a text, so finding it empty afterwards shows that opening the client
        // cleared it.
        platform::Message icon_problem = platform::verbatim("unset");
        ClientForm form = open_client_file(client.path, client.stub, icon_problem);
        EXPECT_TRUE(icon_problem.empty());
        EXPECT_EQ(client::document_text(form.metadata), kMetadata);
        ASSERT_EQ(form.programs.size(), 2u);
        EXPECT_EQ(form.programs[0].size, read_file(dir / "launcher.exe").size());
        EXPECT_EQ(form.programs[0].head, read_file(dir / "launcher.exe").substr(0, 4096));
        ASSERT_TRUE(form.icon.has_value());
        // A client built without an icon carries the stub's, and the form shows that one.
        EXPECT_EQ(form.icon->bytes, icon ? read_file(dir / "game.ico") : stub_icon);

        std::filesystem::create_directories(dir / "again");
        // Only the folder may differ. The names in the version information default to the output's
        // file name, so another name would give other bytes and the comparison below would fail.
        form.output = dir / "again" / client.path.filename();  // the client's name is in its version information
        client::build_client(form::build_spec(form));
        EXPECT_EQ(read_file(form.output), read_file(client.path));
    }
}

// The form holds the metadata and the icon in memory; their files are still
// the operator's, and a build must not write the client over them, nor
// over the stub, a program or the project the form is: the check list says
// so before the build.
TEST(FormFiles, TheBuildNeverWritesOverTheFilesTheFormWasMadeFrom) {
    test::ScratchDir dir;
    // This also leaves "client.exe" in the folder. The form is not made from it, so that case may
    // write over an existing file.
    build_from_files(dir, test::launcher_stub(), false);
    ClientForm form = open_metadata_file(dir / "meta.txt", dir / "stub.exe");
    // The form keeps the icon's bytes and also has to remember the path they came from, or the
    // case of "game.ico" could not be found.
    form.icon = icon_from_file(dir / "game.ico");
    form.programs = {program_from_file(dir / "launcher.exe"), program_from_file(dir / "shield.exe")};
    write_bytes(dir / "game.twproj", "the project the form was saved as");
    form.project_path = dir / "game.twproj";
    // The last case spells the project file's path differently, so comparing the paths as plain
    // text would miss it.
    const struct {
        const char* output;
        const char* input;  // null: none, the output may be written
    } cases[] = {
        {"meta.txt", "the metadata"},           {"game.ico", "the icon"}, {"stub.exe", "the stub"},
        {"shield.exe", "entry \"shield.exe\""}, {"client.exe", nullptr},  {"new.exe", nullptr},
        {"game.twproj", "the project file"},    {"./game.twproj", "the project file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        form.output = dir / c.output;
        const std::vector<client::Finding> findings = form_findings(form);
        const bool found = !findings.empty() && findings.front().code == "output-is-input";
        EXPECT_EQ(found, c.input != nullptr) << "errors come first";
        // An output that is allowed needs no build here; the rest of the loop is about refusals.
        if (c.input == nullptr) continue;
        const std::string reason = std::string("is also an input (") + c.input + "); write the client to another file";
        EXPECT_EQ(findings.front().severity, client::Severity::error);
        EXPECT_EQ(findings.front().subject.kind, client::FindingSubject::Kind::output);
        const std::string message = findings.front().message.text(platform::Language::english);
        EXPECT_NE(message.find(reason), std::string::npos) << message;
        const std::string before = read_file(dir / c.output);
        try {
            // The builder refuses on its own, with the same reason as the check list, so a caller
            // that ignores the findings still overwrites nothing. It is given only the spec, which
            // therefore has to carry the paths of the metadata, the icon and the project as well.
            client::build_client(form::build_spec(form));
            ADD_FAILURE() << "wrote the client over " << c.output;
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find(reason), std::string::npos) << failure.what();
        }
        // Unchanged bytes show that the refusal comes before the output is opened for writing.
        EXPECT_EQ(read_file(dir / c.output), before);
    }
}

// Its entries are copied before the new client replaces it and its icon is
// held in memory, so a client is rebuilt over itself; the form then reads
// its programs from the new client, and builds again.
TEST(FormFiles, AnOpenedClientIsRebuiltOverItself) {
    test::ScratchDir dir;
    const BuiltClient client = build_from_files(dir, test::launcher_stub(), true);
    const std::string before = read_file(client.path);
    platform::Message icon_problem;
    ClientForm form = open_client_file(client.path, client.stub, icon_problem);
    EXPECT_TRUE(is_client_file(client.path));
    // A Windows program without a package is not a client, and a missing file gives false rather
    // than an exception.
    EXPECT_FALSE(is_client_file(dir / "launcher.exe"));
    EXPECT_FALSE(is_client_file(dir / "absent.exe"));

    form.output = client.path;
    // The list is checked for being empty first, because front() of an empty vector is undefined.
    EXPECT_TRUE(form_findings(form).empty() || form_findings(form).front().code != "output-is-input");
    client::build_client(build_spec(form));
    EXPECT_EQ(read_file(client.path), before);

    // This belongs after each build over the opened client and before the next one: the form's
    // programs were read from a file that has now been replaced.
    follow_rebuilt_client(form, client.path);
    set_field(form, "version", "4");
    // The second rebuild reads its programs from the first one's result, this time with changed
    // metadata. Opening the client once more shows that the programs and the icon came through
    // both.
    client::build_client(build_spec(form));
    const ClientForm again = open_client_file(client.path, client.stub, icon_problem);
    EXPECT_EQ(field_text(again, "version"), "4");
    ASSERT_EQ(again.programs.size(), 2u);
    EXPECT_EQ(again.programs[0].head, read_file(dir / "launcher.exe").substr(0, 4096));
    EXPECT_EQ(again.icon->bytes, read_file(dir / "game.ico"));
}

TEST(FormFiles, ErrorsComeBeforeWarnings) {
    ClientForm form = new_form("stub.exe");
    form.metadata = client::read_metadata_document("nonsense line\nproduct_name=x\n");
    const std::vector<client::Finding> findings = form_findings(form);
    const auto is_error = [](const client::Finding& f) { return f.severity == client::Severity::error; };
    // Both kinds have to be present, since a list of only one kind would count as partitioned
    // whatever the order.
    ASSERT_GT(client::count_of(findings, client::Severity::error), 0u);
    ASSERT_GT(client::count_of(findings, client::Severity::warning), 0u);
    EXPECT_TRUE(std::is_partitioned(findings.begin(), findings.end(), is_error));
}

// What a metadata file does not keep: a change of it is a change to ask about.
TEST(FormFiles, TheProgramsIconStubAndOutputArePartsOfTheBuild) {
    test::ScratchDir dir;
    build_from_files(dir, test::launcher_stub(), false);
    ClientForm kept = new_form(dir / "stub.exe");
    kept.programs = {program_from_file(dir / "launcher.exe")};
    // Each entry changes a single part of the build. The lambdas capture nothing, which is what
    // lets them convert to plain function pointers; they get the form and the folder as arguments
    // instead.
    const std::pair<const char*, void (*)(ClientForm&, const test::ScratchDir&)> changes[] = {
        {"a program added",
         [](ClientForm& f, const test::ScratchDir& d) { f.programs.push_back(program_from_file(d / "shield.exe")); }},
        {"a program removed", [](ClientForm& f, const test::ScratchDir&) { f.programs.clear(); }},
        {"a program renamed", [](ClientForm& f, const test::ScratchDir&) { f.programs[0].source.name = "game.exe"; }},
        {"an icon chosen", [](ClientForm& f, const test::ScratchDir& d) { f.icon = icon_from_file(d / "game.ico"); }},
        {"another stub", [](ClientForm& f, const test::ScratchDir& d) { f.stub = d / "other.exe"; }},
        {"an output", [](ClientForm& f, const test::ScratchDir& d) { f.output = d / "Game.exe"; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // A fresh copy for every change, so that one cannot hide behind another. It is compared
        // before the change too, to show that the difference comes from the change alone.
        ClientForm form = kept;
        EXPECT_TRUE(same_build_parts(form, kept));
        change(form, dir);
        EXPECT_FALSE(same_build_parts(form, kept));
    }
    // Metadata is left out of the comparison, so an edited field does not count as a change to the
    // build.
    ClientForm edited = kept;
    set_field(edited, "version", "2");
    EXPECT_TRUE(same_build_parts(edited, kept)) << "the metadata is saved on its own";
}

TEST(FormFiles, MetadataThatIsNotUtf8IsReadOnlyUntilConverted) {
    ClientForm form = new_form("stub.exe");
    form.metadata = client::read_metadata_document("product_name=\xCC\xEC\xF1\xB7\nversion=1\n");  // GBK
    EXPECT_FALSE(metadata_encoding(form).utf8);
    EXPECT_FALSE(metadata_encoding(form).byte_order_mark);
    // Whether a field can be edited is decided field by field: the product name holds bytes that
    // are not UTF-8, the version is plain ASCII, and the company name is not in the document at
    // all.
    EXPECT_FALSE(field_editable(form, "product_name"));
    EXPECT_TRUE(field_editable(form, "version"));
    EXPECT_TRUE(field_editable(form, "company_name"));
    // The caller supplies the whole text already decoded, and it takes the place of the document;
    // from then on every field can be edited.
    convert_metadata(form, "product_name=\u5929\u7A79\nversion=1\n");
    EXPECT_TRUE(metadata_encoding(form).utf8);
    EXPECT_EQ(field_text(form, "product_name"), "\u5929\u7A79");
    EXPECT_TRUE(field_editable(form, "product_name"));

    form.metadata = client::read_metadata_document(kMetadata);
    EXPECT_TRUE(metadata_encoding(form).byte_order_mark);
    EXPECT_TRUE(metadata_encoding(form).utf8);
    // The mark is three bytes long in UTF-8, hence the substr(3).
    EXPECT_EQ(metadata_without_mark(form), kMetadata.substr(3));
}

// PowerShell's `>` writes UTF-16 little-endian with a mark; other tools
// write it without one, or big-endian.
TEST(FormFiles, Utf16MetadataIsReadAsUtf16) {
    // The emoji lies outside the basic plane and takes two UTF-16 units, so a reader that treated
    // each unit as a character would fail here.
    const std::u16string text = u"product_name=\u5929\u7A79 \U0001F600\r\nversion=1\r\n";
    const auto encoded = [&](bool little_endian, const std::string& mark) {
        std::string bytes = mark;
        for (const char16_t unit : text) {
            // The two halves of a unit are written in the order asked for: U+5929 gives the bytes
            // 29 59 in little-endian and 59 29 in big-endian.
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            bytes += little_endian ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"little-endian, marked", encoded(true, "\xFF\xFE")},
                 {"little-endian", encoded(true, "")},
                 {"big-endian, marked", encoded(false, "\xFE\xFF")},
                 {"big-endian", encoded(false, "")}};
    for (const auto& [what, bytes] : cases) {
        const ClientForm form = form_of(bytes);
        // All four encodings give the same UTF-8 text, with no mark left at its start.
        EXPECT_EQ(metadata_from_utf16(form), "product_name=\u5929\u7A79 \U0001F600\r\nversion=1\r\n") << what;
    }
    // Texts that must not be taken for UTF-16: GBK, a stray null character, marked UTF-8 and an
    // empty file. The s suffix keeps the bytes after the null character, which a plain literal
    // would lose. The answer is nullopt and not an empty string, so the caller can tell "not
    // UTF-16" from an empty text.
    for (const std::string& other : {"product_name=\xCC\xEC\xF1\xB7\n"s, "a\0=1\n"s, "\xEF\xBB\xBFversion=1\n"s, ""s}) {
        EXPECT_EQ(metadata_from_utf16(form_of(other)), std::nullopt) << other;
    }
}

TEST(FormFiles, AnotherProgramsChangeIsTold) {
    test::ScratchDir dir;
    write_bytes(dir / "game.txt", "version=1\n");
    write_bytes(dir / "game.twproj", "metadata = \"game.txt\"\n");
    ClientForm form = open_metadata_file(dir / "game.txt", "stub.exe");
    form.project_path = dir / "game.twproj";
    // The state to compare with, taken once; each later step reads the disk again and is measured
    // against this copy, not against the step before.
    const DiskCopies known = read_disk_copies(form);
    EXPECT_FALSE(outside_changes(known, read_disk_copies(form)).any());

    write_bytes(dir / "game.txt", "version=1\n");  // written again, unchanged
    // Contents are compared, not times, so writing the same bytes again is no change.
    EXPECT_FALSE(outside_changes(known, read_disk_copies(form)).any());
    write_bytes(dir / "game.txt", "version=1\nversion=2\n");
    EXPECT_TRUE(outside_changes(known, read_disk_copies(form)).metadata);
    // The two files are reported separately, so a change to the metadata does not mark the
    // project.
    EXPECT_FALSE(outside_changes(known, read_disk_copies(form)).project);
    write_bytes(dir / "game.twproj", "metadata = \"other.txt\"\n");
    EXPECT_TRUE(outside_changes(known, read_disk_copies(form)).project);

    std::filesystem::remove(dir / "game.txt");
    std::filesystem::remove(dir / "game.twproj");
    // Both files had changed before they were removed, yet their absence is not reported as a
    // change.
    EXPECT_FALSE(outside_changes(known, read_disk_copies(form)).any()) << "a file gone is written again by Save";
}

TEST(FormFiles, ProgramsAndIconsAreReadWhenChosen) {
    test::ScratchDir dir;
    write_bytes(dir / "tool.exe", "MZ" + std::string(9000, 'x'));
    const FormProgram program = program_from_file(dir / "tool.exe");
    EXPECT_EQ(program.source.name, "tool.exe");
    // The two letters and the 9000 that follow make 9002 bytes; the size is the whole file's,
    // while the beginning that is kept stops at 4096.
    EXPECT_EQ(program.size, 9002u);
    EXPECT_EQ(program.head.size(), 4096u);
    EXPECT_THROW(program_from_file(dir / "missing.exe"), std::runtime_error);
    // A folder is refused with the same kind of exception as a missing file.
    EXPECT_THROW(program_from_file(dir.path()), std::runtime_error);

    write_bytes(dir / "not.ico", "PNG?");
    try {
        icon_from_file(dir / "not.ico");
        FAIL() << "took a file that is no icon";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("not.ico\": not a valid icon file"), std::string::npos);
    }

    // A gibibyte (sparse): refused by its size, not read into memory first.
    write_bytes(dir / "huge.ico", test::ico_file({test::bitmap_image(16, 1)}));
    std::filesystem::resize_file(dir / "huge.ico", std::uint64_t{1} << 30);
    try {
        icon_from_file(dir / "huge.ico");
        FAIL() << "took a file of a gibibyte";
    } catch (const std::runtime_error& failure) {
        // 1 shifted left by 30 is 1073741824, and the message has to give that size so that the
        // operator sees why the file was refused.
        EXPECT_NE(std::string(failure.what()).find("huge.ico\": not a valid icon file: it is 1073741824 bytes"),
                  std::string::npos)
            << failure.what();
    }
}

}  // namespace
}  // namespace tessarwick::form
