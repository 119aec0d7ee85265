// The form's fields read and edit the metadata document: an empty field
// gives the launcher's default, new keys find their place whatever the
// order of the edits, and keys without a field stay as they are.
#include "form/client_form.h"
#include "form/form_keys.h"
#include "form/other_entries.h"

#include "form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tessarwick::form {
namespace {

TEST(FormFields, DefaultsAreTheLaunchers) {
    // The metadata is passed along with the key because a default can depend on the mode:
    // agent_name is empty in the classic mode and has a name in the native one.
    const Metadata classic = parse_metadata("");
    const Metadata native = parse_metadata("native_mode=yes");
    const std::pair<std::string, std::string> expected[] = {
        {"product_name", "Tessarwick"},  {"version", "1.0.0"},        {"output_name", "Tessarwick.Client.exe"},
        {"shield_wait_ms", "500"},       {"nodes", "127.0.0.1"},      {"launch_order", "shield,launcher"},
        {"launcher_name", "launcher.exe"}, {"copyright", ""},         {"agent_name", ""},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(launcher_default(classic, key), value) << key;
    EXPECT_EQ(launcher_default(native, "agent_name"), "tessarwick-agent.exe");
}

// The build names the client after its own file where the metadata does
// not; the form shows that, not the stub's name.
TEST(FormFields, TheVersionFileNamesDefaultToTheClientsOwnFileName) {
    ClientForm form = form_of("native_mode=yes\n");
    // With no output chosen and no output_name set, the name comes from the default output_name.
    EXPECT_EQ(field_default(form, "original_filename"), "Tessarwick.Client.exe") << "the suggested output";
    // Only the last extension is dropped, so "Tessarwick.Client.exe" gives "Tessarwick.Client".
    EXPECT_EQ(field_default(form, "internal_name"), "Tessarwick.Client");
    set_field(form, "output_name", "Game.exe");
    EXPECT_EQ(field_default(form, "original_filename"), "Game.exe");
    EXPECT_EQ(field_default(form, "internal_name"), "Game");
    // A chosen output wins over output_name, which still says "Game.exe" here, and only its file
    // name counts, not the folder. The path is made from UTF-8 explicitly because a narrow string
    // would be read in the system's code page on Windows.
    form.output = std::filesystem::u8path(u8"发行/天穹.exe");
    EXPECT_EQ(field_default(form, "original_filename"), u8"天穹.exe");
    EXPECT_EQ(field_default(form, "internal_name"), u8"天穹");
    EXPECT_EQ(field_default(form, "product_name"), "Tessarwick");
    EXPECT_EQ(field_default(form, "agent_name"), "tessarwick-agent.exe") << "the launcher's, for the form's mode";
}

TEST(FormFields, NewKeysTakeTheFormsOrderWhateverTheOrderOfTheEdits) {
    ClientForm form = form_of("");
    // The edits run against the form's order on purpose. With "nodes" and "cleanup" in place,
    // "version" has to go in front of both, "product_name" in front of that, and "launcher_args"
    // between "version" and "cleanup".
    set_field(form, "nodes", "10.0.0.1");
    set_switch(form, "cleanup", true);
    set_field(form, "version", "2.0");
    set_field(form, "product_name", "Game");
    set_field(form, "launcher_args", "-x");
    EXPECT_EQ(client::document_text(form.metadata),
              "product_name=Game\nversion=2.0\nlauncher_args=-x\ncleanup=true\nnodes=10.0.0.1\n");
}

// A key the launcher comes to read needs its place in the form's order too.
TEST(FormFields, EveryKeyTheLauncherReadsHasItsPlaceInTheForm) {
    const client::KeyOrder& order = form_key_order();
    for (const std::string_view key : client::kLauncherKeys) {
        EXPECT_NE(std::find(order.begin(), order.end(), key), order.end()) << key;
        EXPECT_TRUE(is_form_key(key)) << key;
    }
    // The loop finds launcher keys that the form lacks; the count finds the opposite, a key in the
    // form's order that the launcher does not read. The one extra place is the prefix shared by
    // the route keys.
    EXPECT_EQ(order.size(), std::size(client::kLauncherKeys) + 1) << "the keys and \"route.\"";
}

TEST(FormFields, AnEmptyFieldRemovesItsKeyAndAnEditChangesOnlyItsLine) {
    ClientForm form = form_of("product_name=Old\r\nx=1\r\nversion=1\r\n");
    // The value is replaced within its line, so the carriage return, the unknown key and the order
    // of the lines all survive.
    set_field(form, "product_name", "New");
    EXPECT_EQ(client::document_text(form.metadata), "product_name=New\r\nx=1\r\nversion=1\r\n");
    // An empty text takes the whole line out instead of leaving "version=", so the key counts as
    // absent and the launcher's default applies again.
    set_field(form, "version", "");
    EXPECT_EQ(client::document_text(form.metadata), "product_name=New\r\nx=1\r\n");
    EXPECT_FALSE(field_present(form, "version"));
    EXPECT_EQ(field_text(form, "version"), "");
    // A line break in a value would start a new line of the document, so it is refused with an
    // exception.
    EXPECT_THROW(set_field(form, "copyright", "two\nlines"), std::invalid_argument);
}

TEST(FormFields, KeysWithoutAFieldAreListedAndEditedInTheirLines) {
    // Keys are compared byte for byte: the mark at the start makes the first key differ from
    // "native_mode", and so does the case of the second. Neither has a field, so both are listed,
    // while "version" and "route.a" are left out. The repeated "zz" is listed once, with its last
    // value.
    ClientForm form = form_of("\xEF\xBB\xBFnative_mode=1\nNative_Mode=1\nversion=2\nroute.a=1\nzz=1\nzz=2\n");
    const std::vector<OtherEntry> entries = other_entries(form);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "\xEF\xBB\xBFnative_mode");
    EXPECT_EQ(entries[1].key, "Native_Mode");
    EXPECT_EQ(entries[2].key, "zz");
    EXPECT_EQ(entries[2].value, "2");

    // With an old key the entry is rewritten where it stands, even under a new name; without one
    // it is added at the end.
    put_other_entry(form, std::string("Native_Mode"), {"custom", "3"});
    put_other_entry(form, std::nullopt, {"added", "4"});
    EXPECT_EQ(client::document_text(form.metadata),
              "\xEF\xBB\xBFnative_mode=1\ncustom=3\nversion=2\nroute.a=1\nzz=1\nzz=2\nadded=4\n");
    // Both "zz" lines have to go, or the earlier value would come back into force once the later
    // one was removed.
    remove_other_entry(form, "zz");
    EXPECT_EQ(client::document_text(form.metadata),
              "\xEF\xBB\xBFnative_mode=1\ncustom=3\nversion=2\nroute.a=1\nadded=4\n");
}

TEST(FormFields, OtherEntriesRefuseWhatWouldNotReadBackOrHasAFieldOfItsOwn) {
    const ClientForm form = form_of("custom=1\nother=2\n");
    // An old key means an edit of that entry and none means a new one, so "custom" may keep its
    // own name but may not take "other". An equals sign is allowed in a value but not in a key:
    // the key "a=b" with the value "v" would read back as the key "a" with the value "b=v". Keys
    // with a field of their own are refused too, including whatever begins with "route.".
    const struct {
        std::optional<std::string> old_key;
        OtherEntry entry;
        OtherEntryProblem problem;
    } cases[] = {
        {std::nullopt, {"new", "v=w"}, OtherEntryProblem::none},
        {std::string("custom"), {"custom", "changed"}, OtherEntryProblem::none},
        {std::string("custom"), {"renamed", "1"}, OtherEntryProblem::none},
        {std::nullopt, {"", "v"}, OtherEntryProblem::bad_key},
        {std::nullopt, {"a=b", "v"}, OtherEntryProblem::bad_key},
        {std::nullopt, {"a", "two\nlines"}, OtherEntryProblem::bad_value},
        {std::nullopt, {"version", "2"}, OtherEntryProblem::form_key},
        {std::nullopt, {"route.x", "2"}, OtherEntryProblem::form_key},
        {std::nullopt, {"other", "2"}, OtherEntryProblem::key_taken},
        {std::string("custom"), {"other", "2"}, OtherEntryProblem::key_taken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.key);
        EXPECT_EQ(other_entry_problem(form, c.old_key, c.entry), c.problem);
    }
}

}  // namespace
}  // namespace tessarwick::form
