/*
 * Runs tables of byte strings through the functions that make a value fit to show in a message,
 * and through those that judge it as UTF-8. Showing and judging are separate: a control or
 * invisible character is well-formed and still escaped, while a broken sequence is escaped byte by
 * byte. Long values are then quoted by their two ends, with limits counted in bytes of the value
 * and not of the escaped text.
 */
#include "client/text/text_escape.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

TEST(TextEscape, EachFormShowsEveryByteItsWay) {
    const struct {
        const char* name;
        // A std::string, since the "controls" row holds a NUL: it passes the length 6, without
        // which the text would end before that byte.
        std::string bytes;
        const char* display;
        bool utf8;
    } cases[] = {
        {"plain", "launcher.exe", "launcher.exe", true},
        {"Chinese", "\xE7\x9B\xBE.exe", "\xE7\x9B\xBE.exe", true},
        {"four-byte character", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE", true},
        {"quotes and backslash", "a\"b\\c", "a\"b\\c", true},
        {"controls", std::string("\t\r\n\x01\x7F\0", 6), "\\x09\\x0d\\x0a\\x01\\x7f\\x00", true},
        {"stray continuation byte", "a\x80z", "a\\x80z", false},
        {"truncated sequence", "\xE7\x9B", "\\xe7\\x9b", false},
        {"overlong slash", "\xC0\xAF", "\\xc0\\xaf", false},
        {"encoded surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", false},
        // Shown, but never as something else: invisible, direction-changing and blank characters.
        {"zero-width space", "launcher.exe\u200B", "launcher.exe\\u200b", true},
        {"right-to-left override", "\u202Eexe.txt", "\\u202eexe.txt", true},
        {"byte-order mark", "\uFEFFkey", "\\ufeffkey", true},
        {"no-break space and ideographic space", "a\u00A0b\u3000c", "a\\u00a0b\\u3000c", true},
        {"C1 control", "a\u0085b", "a\\u0085b", true},
        {"tag character beyond the first plane", "a\U000E0041", "a\\U000e0041", true},
        {"letters next to them stay", "\u00E9\u200A\u0416", "\u00E9\\u200a\u0416", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(display_text(c.bytes), c.display);
        EXPECT_EQ(is_well_formed_utf8(c.bytes), c.utf8);
    }
    // The length 3 is needed because the first byte is NUL; without it the string would be empty.
    EXPECT_EQ(hex_bytes(std::string("\x00\x0a\xff", 3)), "000aff");
}

std::string times(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += part;
    return text;
}

// A value of any length may reach a message: a long one keeps its start
// and its end, cut between characters, and says how long it was.
TEST(TextEscape, ALongValueIsQuotedByItsStartAndItsEnd) {
    const std::string chinese = "\u6e38\u620f";  // 6 bytes
    // Up to 1000 bytes are quoted whole; beyond that about 600 from the start and 200 from the end
    // remain. In the 1202-byte row, byte 600 falls inside a character, so the start stops at 599
    // (2 + 99 * 6 + 3). The end would begin at 1002, also inside one, so it moves back to 1001 and
    // keeps 201 bytes.
    const struct {
        const char* what;
        std::string value;
        std::string quoted;
    } cases[] = {
        {"short", "launcher.exe", "\"launcher.exe\""},
        {"1000 bytes", std::string(1000, 'a'), "\"" + std::string(1000, 'a') + "\""},
        {"1001 bytes", std::string(601, 'a') + std::string(400, 'b'),
         "\"" + std::string(600, 'a') + "\u2026" + std::string(200, 'b') + "\" (1001 B)"},
        {"50 MB", std::string(50'000'000, 'A'),
         "\"" + std::string(600, 'A') + "\u2026" + std::string(200, 'A') + "\" (50000000 B)"},
        {"cut between characters", "ab" + times(chinese, 200),
         "\"ab" + times(chinese, 99) + "\u6e38\u2026\u620f" + times(chinese, 33) + "\" (1202 B)"},
        {"escapes kept", std::string(1000, 'a') + "\n",
         "\"" + std::string(600, 'a') + "\u2026" + std::string(199, 'a') + "\\x0a\" (1001 B)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(display_quoted(c.value), c.quoted);
    }
}

TEST(TextEscape, ControlCharactersAndTheWellFormedStart) {
    // The last number counts bytes, not characters: U+00A0 and U+200B give 2 + 3 = 5. A control
    // character does not end the well-formed start, and the search for one goes on past a bad
    // byte, as the last row shows.
    const struct {
        std::string bytes;
        bool control;
        std::size_t well_formed;
    } cases[] = {
        {"Game", false, 4},
        {"My\tGame", true, 7},
        {"a\x7F", true, 2},
        {"a\u0085", true, 3},
        {"\u00A0\u200B", false, 5},
        {"ab\xC4", false, 2},
        {"\xFFok\x01", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(has_control_character(c.bytes), c.control);
        EXPECT_EQ(well_formed_utf8_prefix(c.bytes), c.well_formed);
    }
}

}  // namespace
}  // namespace tessarwick::client
