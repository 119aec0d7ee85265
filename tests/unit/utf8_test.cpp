/*
 * Checks two UTF-8 to UTF-16 decoders on the same kinds of malformed bytes: utf8_to_wide puts
 * U+FFFD in their place, while decode_utf8_strict throws filesystem_error.
 */
#include "package/utf8_decode.h"
#include "package/wide_text.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessarwick {
namespace {

// A sequence that is valid until it breaks off gives one U+FFFD, as E5 90 before z does; bytes
// that cannot begin or continue a character give one each, so ED A0 80 yields three. U+1D11E less
// 0x10000 is 0xD11E, which splits into D834 and DD1E.
TEST(Utf8ToWide, ReplacesMalformedInputAndPairsSurrogates) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"empty", "", u""},
        {"ASCII", "abc", u"abc"},
        {"two-byte character", "\xC3\xA9", u"\u00E9"},
        {"three-byte character", "\xE5\x90\xAF", u"\u542F"},
        {"four-byte character as a surrogate pair", "\xF0\x9D\x84\x9E", u"\U0001D11E"},
        {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
        {"truncated sequence before ASCII", "\xE5\x90z", u"\uFFFDz"},
        {"truncated at the end", "z\xF0\x9D\x84", u"z\uFFFD"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8_to_wide(c.utf8), c.utf16);
    }
}

TEST(DecodeUtf8Strict, RejectsWhatTheLenientFormReplaces) {
    for (const char* bad : {"\x80", "\xE5\x90", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        // The raw bytes are not valid text, so the trace prints them escaped.
        SCOPED_TRACE(testing::PrintToString(std::string(bad)));
        EXPECT_THROW(decode_utf8_strict(bad), std::filesystem::filesystem_error);
    }
    EXPECT_EQ(decode_utf8_strict("\xE5\x90\xAF\xF0\x9D\x84\x9E"), u"\u542F\U0001D11E");
}

}  // namespace
}  // namespace tessarwick
