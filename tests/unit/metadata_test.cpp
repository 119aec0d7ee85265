/*
 * Pins how metadata text is split into keys and values and how single values are then read.
 * parse_metadata builds a sorted map, read_value looks a key up with a fallback, and parse_bool
 * turns a word into a switch. Nothing is trimmed or changed in case on the way, so near misses
 * count as other keys or words.
 */
#include "package/metadata.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

// A line is dropped when it has no equals sign or starts with one. The NUL case passes its length,
// 5, since the literal would otherwise end at the first NUL.
TEST(ParseMetadata, FollowsTheLineRules) {
    const struct {
        const char* name;
        std::string text;
        Metadata expected;
    } cases[] = {
        {"empty text", "", {}},
        {"only the first equals sign splits", "a=b=c", {{"a", "b=c"}}},
        {"skipped lines", "=x\nnoequals\n\n\r\nk=v", {{"k", "v"}}},
        {"empty value is kept", "cleanup=", {{"cleanup", ""}}},
        {"spaces stay in key and value", " cleanup = 1 ", {{" cleanup ", " 1 "}}},
        {"last duplicate wins", "cleanup=false\ncleanup=true", {{"cleanup", "true"}}},
        {"CRLF line end", "k=v\r\n", {{"k", "v"}}},
        {"only one CR is removed", "k=v\r\r\n", {{"k", "v\r"}}},
        {"lone CR does not end a line", "a=1\rb=2", {{"a", "1\rb=2"}}},
        {"last line without LF", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"byte-order mark joins the first key", "\xEF\xBB\xBFnative_mode=1", {{"\xEF\xBB\xBFnative_mode", "1"}}},
        {"no comment syntax", "#cleanup=1", {{"#cleanup", "1"}}},
        {"capitals are another key", "Native_Mode=1", {{"Native_Mode", "1"}}},
        {"NUL bytes are ordinary", std::string("k\0=v\0", 5), {{std::string("k\0", 2), std::string("v\0", 2)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_metadata(c.text), c.expected);
    }
}

TEST(ParseMetadata, KeysSortAsUnsignedBytes) {
    // Compared as signed characters, \xC3 would be negative and sort before the capital B. Here it
    // comes last, and alpha comes before alpha2 because a prefix sorts first.
    const Metadata metadata = parse_metadata("route.alpha2=x\nroute.\xC3\xA9=x\nroute.Beta=x\nroute.alpha=x");
    std::vector<std::string> keys;
    for (const auto& entry : metadata) keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"route.Beta", "route.alpha", "route.alpha2", "route.\xC3\xA9"}));
}

// The fallback is for absent keys only: version= yields an empty string, not 1.0.0, and
// Product_name is absent because case matters.
TEST(ReadValue, PresentEmptyValueBeatsTheDefault) {
    const Metadata metadata = parse_metadata("version=\nproduct_name=Game");
    EXPECT_EQ(read_value(metadata, "version", "1.0.0"), "");
    EXPECT_EQ(read_value(metadata, "product_name", "Tessarwick"), "Game");
    EXPECT_EQ(read_value(metadata, "nodes", "127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(read_value(metadata, "Product_name", "Tessarwick"), "Tessarwick");
}

TEST(ParseBool, OnlyTheFourTruthWords) {
    for (const char* word : {"1", "true", "yes", "on"}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(parse_bool(word, false));
    }
    for (const char* word : {"", "0", "false", "no", "off", "True", "TRUE", "Yes", "ON", " 1", "1 ", "true\r", "2"}) {
        SCOPED_TRACE(word);
        // Both fallbacks are tried because these words do not mean false: even "0" and "off"
        // return whatever fallback is given, so a switch that defaults to true stays on.
        EXPECT_FALSE(parse_bool(word, false));
        EXPECT_TRUE(parse_bool(word, true));
    }
}

}  // namespace
}  // namespace tessarwick
