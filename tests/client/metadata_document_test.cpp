// A metadata file opened and saved by an editor comes back byte for byte,
// and an edit changes the one line the launcher reads for its key.
#include "client/projects/metadata_document.h"
#include "package/metadata.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick {
namespace {

using client::document_text;
using client::read_metadata_document;

// Files as operators write them, and as the launcher tolerates them.
const std::string kTexts[] = {
    "",
    "a=1",
    "a=1\n",
    "a=1\r\n",
    "a=1\r\nb=2\nc=3",
    "\xEF\xBB\xBFproduct_name=X\r\nversion=2\r\n",
    "junk\n=x\n\r\n\n#cleanup=1\nk=v\r\r\nlast=\r",
    "a=1\rb=2",
    "a=1\na=2\na=3\n",
    "\r",
    "\n\n\n",
    " key = value \nroute.game=1,tcp,700,700,true\n",
};

TEST(MetadataDocument, AnyTextIsWrittenBackByteForByte) {
    for (const std::string& text : kTexts) {
        // PrintToString escapes control characters, so a failing case shows which carriage returns
        // and line feeds its text holds.
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(client::document_text(client::read_metadata_document(text)), text);
    }
}

// Reads each text twice, as a document and with parse_metadata, and holds the document to the
// parser's answers. The parser sets the rule here: for a repeated key the last line wins.
TEST(MetadataDocument, ValuesAreTheLaunchersValues) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(testing::PrintToString(text));
        const client::MetadataDocument document = read_metadata_document(text);
        const Metadata metadata = parse_metadata(text);
        for (const auto& [key, value] : metadata) EXPECT_EQ(client::document_value(document, key), value) << key;
        // The loop above would not notice a key that the document alone has; the equal count does.
        // A repeated key counts once: "a=1\na=2\na=3\n" has one key.
        EXPECT_EQ(client::document_keys(document).size(), metadata.size());
    }
    // An absent key gives nullopt and a key with nothing after its "=" gives an empty string, so
    // callers can tell the two apart.
    EXPECT_EQ(client::document_value(client::read_metadata_document("a=1\n"), "b"), std::nullopt);
    EXPECT_EQ(client::document_value(client::read_metadata_document("a=\n"), "a"), "");
}

// Where a new key goes when the file lacks it. "route." ends in a dot and stands for every key
// with that prefix: route.c is put after route.b, the last route line in its case.
const client::KeyOrder kOrder = {"product_name", "version", "company_name", "launcher_name", "route.", "nodes"};

struct Edit {
    std::string text;
    std::string key;
    std::string value;
    // The whole file after the edit, byte for byte, so a changed line ending elsewhere fails too.
    std::string expected;
};

TEST(MetadataDocument, SettingAKeyChangesOnlyItsOwnLine) {
    // Where no key that precedes the new one in kOrder is present, the new line goes before a
    // later one: version lands above nodes. A key outside kOrder, such as "other", follows the
    // last entry and stays above the junk line.
    const Edit edits[] = {
        // Existing keys: the line's own ending stays, other lines are untouched.
        {"a=1\r\nversion=1.0\r\nb=2", "version", "2.0", "a=1\r\nversion=2.0\r\nb=2"},
        {"a=1\nversion=1.0", "version", "2.0", "a=1\nversion=2.0"},
        {"version=1\nversion=2\n", "version", "3", "version=1\nversion=3\n"},  // the line that wins
        {"junk\nversion=1\r\r\n=x\n", "version", "", "junk\nversion=\r\n=x\n"},
        // A value ending in CR gets one more, which the launcher drops.
        {"k=v\n", "k", "w\r", "k=w\r\r\n"},
        {"k=v\r\n", "k", "w\r", "k=w\r\r\n"},
        {"k=v", "k", "w\r", "k=w\r\r"},
        // New keys: after the nearest known key before them, ended like the file.
        {"product_name=P\r\nnodes=n\r\n", "version", "2", "product_name=P\r\nversion=2\r\nnodes=n\r\n"},
        {"nodes=n\nx=1\n", "version", "2", "version=2\nnodes=n\nx=1\n"},
        {"route.a=1\nroute.b=2\nx=1\nnodes=n\n", "route.c", "3", "route.a=1\nroute.b=2\nroute.c=3\nx=1\nnodes=n\n"},
        {"x=1\njunk\n", "other", "2", "x=1\nother=2\njunk\n"},
        // A last line without a line feed is ended first; its lone CR was dropped.
        {"product_name=P", "version", "2", "product_name=P\nversion=2\n"},
        {"product_name=P\r\nq=1", "zz", "2", "product_name=P\r\nq=1\r\nzz=2\r\n"},
        {"product_name=P\r", "version", "2", "product_name=P\r\nversion=2\n"},
        {"", "version", "2", "version=2\n"},
        {"\xEF\xBB\xBF", "version", "2", "\xEF\xBB\xBF\nversion=2\n"},
        // Setting the same value changes nothing.
        {"version=1\r", "version", "1", "version=1\r"},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(testing::PrintToString(edit.text) + " " + edit.key + "=" + testing::PrintToString(edit.value));
        client::MetadataDocument document = read_metadata_document(edit.text);
        // kOrder matters just for keys the file lacks; an existing key keeps its place whatever
        // the order says.
        client::set_document_value(document, edit.key, edit.value, kOrder);
        const std::string text = client::document_text(document);
        EXPECT_EQ(text, edit.expected);
        // A second check that does not rest on the expected text: the old file's entries with this
        // one value put in must equal what the parser reads from the new file.
        Metadata expected = parse_metadata(edit.text);
        expected[edit.key] = edit.value;
        EXPECT_EQ(parse_metadata(text), expected) << "the launcher reads the new value, and nothing else changed";
    }
}

// Every line must go, not just the one that wins: with the last cleanup line alone removed, the
// earlier cleanup=1 would take effect.
TEST(MetadataDocument, RemovingAKeyRemovesEveryLineOfIt) {
    client::MetadataDocument document = read_metadata_document("cleanup=1\r\na=1\r\ncleanup=0\r\nb=2");
    client::remove_document_key(document, "cleanup");
    EXPECT_EQ(client::document_text(document), "a=1\r\nb=2");
    // Removing a key that is not there changes nothing and does not throw.
    client::remove_document_key(document, "missing");
    EXPECT_EQ(client::document_text(document), "a=1\r\nb=2");
}

// The last route.a line wins, so it is the one renamed, with its value "3," and carriage return
// kept. The earlier route.a=1 line is dropped; left in place it would keep the old key alive.
TEST(MetadataDocument, RenamingAKeyKeepsItsLineInPlace) {
    client::MetadataDocument document = read_metadata_document("route.a=1\nx=2\r\nroute.a=3,\r\r\ny=4");
    client::rename_document_key(document, "route.a", "route.b");
    EXPECT_EQ(client::document_text(document), "x=2\r\nroute.b=3,\r\r\ny=4");
    // A rename onto a key that exists is refused, as is a new name holding "=", which would be
    // read back as the key "a" with a value starting "b=".
    EXPECT_THROW(client::rename_document_key(document, "route.b", "x"), std::invalid_argument);
    EXPECT_THROW(client::rename_document_key(document, "route.b", "a=b"), std::invalid_argument);
    client::rename_document_key(document, "missing", "z");
    // The same text as before: neither the two refused renames nor the one of a missing key left a
    // trace.
    EXPECT_EQ(client::document_text(document), "x=2\r\nroute.b=3,\r\r\ny=4");
}

TEST(MetadataDocument, RefusesWhatTheLauncherCouldNotReadBack) {
    client::MetadataDocument document = read_metadata_document("a=1\n");
    // An entry is one line split at its first "=", so a key cannot be empty or hold "=", and
    // neither part can hold a line feed. The first pair is spelled out so that the compiler can
    // deduce the list's element type.
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"", "v"}, {"a=b", "v"}, {"a\nb", "v"},
                                     {"a", "two\nlines"}}) {
        EXPECT_FALSE(client::storable_entry(key, value));
        EXPECT_THROW(client::set_document_value(document, key, value), std::invalid_argument);
    }
    // The refusal comes before any change, so a caller may catch it and go on with the document.
    EXPECT_EQ(client::document_text(document), "a=1\n");
    // Spaces and carriage returns in a key, and "=" in a value, survive the reading back and are
    // accepted.
    EXPECT_TRUE(client::storable_entry(" a\r", "b=c\r"));
}

}  // namespace
}  // namespace tessarwick
