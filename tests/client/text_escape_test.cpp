#include "client/text_escape.h"

#include <gtest/gtest.h>

namespace tessarwick::pack {
namespace {

TEST(TextEscape, EachFormShowsEveryByteItsWay) {
    const struct {
        const char* name;
        std::string bytes;
        const char* display;
        const char* json;
        bool utf8;
    } cases[] = {
        {"plain", "launcher.exe", "launcher.exe", "\"launcher.exe\"", true},
        {"Chinese", "\xE7\x9B\xBE.exe", "\xE7\x9B\xBE.exe", "\"\xE7\x9B\xBE.exe\"", true},
        {"four-byte character", "\xF0\x9F\x8E\xAE", "\xF0\x9F\x8E\xAE", "\"\xF0\x9F\x8E\xAE\"", true},
        {"quotes and backslash", "a\"b\\c", "a\"b\\c", "\"a\\\"b\\\\c\"", true},
        {"controls", std::string("\t\r\n\x01\x7F\0", 6), "\\x09\\x0d\\x0a\\x01\\x7f\\x00",
         "\"\\t\\r\\n\\u0001\\u007f\\u0000\"", true},
        {"stray continuation byte", "a\x80z", "a\\x80z", "\"a\xEF\xBF\xBDz\"", false},
        {"truncated sequence", "\xE7\x9B", "\\xe7\\x9b", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"overlong slash", "\xC0\xAF", "\\xc0\\xaf", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"encoded surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80",
         "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(display_text(c.bytes), c.display);
        EXPECT_EQ(json_string(c.bytes), c.json);
        EXPECT_EQ(is_well_formed_utf8(c.bytes), c.utf8);
    }
    EXPECT_EQ(hex_bytes(std::string("\x00\x0a\xff", 3)), "000aff");
}

}  // namespace
}  // namespace tessarwick::pack
