/*
 * Covers the version resource: reading numbers out of a version text, encoding a VersionInfo into
 * nested length-prefixed blocks and decoding it again. The round trip shows that both directions
 * agree, while the layout test pins absolute offsets, because an encoder and decoder sharing one
 * mistake would still agree with each other. The malformed cases damage encoded data at those same
 * offsets, so a change to the block layout affects both tests.
 */
#include "pe/version_resource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick::pe {
namespace {

TEST(VersionNumbers, LeadingDottedNumbersOfTheVersionText) {
    // Parsing stops at the first part that is missing or does not fit 16 bits, and the remaining
    // numbers stay 0. So "65536.1" gives four zeros, not 0.1, and "1..2" keeps only the 1. Text
    // after a number, as in "1.2a", does not spoil the number itself.
    const struct {
        const char* version;
        VersionNumbers numbers;
    } cases[] = {
        {"1.0.0", {1, 0, 0, 0}},
        {"1.2.3.4", {1, 2, 3, 4}},
        {"1.2.3.4.5", {1, 2, 3, 4}},
        {"2.5-beta", {2, 5, 0, 0}},
        {"1.2a", {1, 2, 0, 0}},
        {"1.2.", {1, 2, 0, 0}},
        {"v1", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"65535.65535.65535.65535", {65535, 65535, 65535, 65535}},
        {"65536.1", {0, 0, 0, 0}},
        {"1.99999999999999999999", {1, 0, 0, 0}},
        {"1..2", {1, 0, 0, 0}},
        {" 1.2", {0, 0, 0, 0}},
        {"007.010", {7, 10, 0, 0}},
        {"-1.2", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(parse_version_numbers(c.version), c.numbers);
    }
}

// Widens by adding a zero high byte to each character, so it is right for ASCII only.
std::string utf16(std::string_view ascii) {
    std::string out;
    for (const char c : ascii) out += std::string{c, '\0'};
    return out;
}

VersionInfo sample_info() {
    VersionInfo info;
    info.file_version = {1, 2, 3, 4};
    info.product_version = {5, 6, 7, 65535};
    // The values cover text outside ASCII, an empty value, a character that takes two UTF-16
    // units, and an odd length that needs padding before the next block.
    info.strings = {
        {u"ProductName", u"天穹 Launcher"},
        {u"LegalCopyright", u""},
        {u"FileDescription", u"emoji \U0001F3AE and = signs"},
        {u"OddLength", u"abc"},
    };
    return info;
}

TEST(VersionResource, DecodesWhatItEncodes) {
    const VersionInfo info = sample_info();
    const VersionInfo back = decode_version_info(encode_version_info(info));
    EXPECT_EQ(back.file_version, info.file_version);
    EXPECT_EQ(back.product_version, info.product_version);
    ASSERT_EQ(back.strings.size(), info.strings.size());
    for (std::size_t i = 0; i < info.strings.size(); ++i) {
        EXPECT_EQ(back.strings[i].key, info.strings[i].key);
        EXPECT_EQ(back.strings[i].value, info.strings[i].value);
    }
}

TEST(VersionResource, BlockLengthsAndAlignmentFollowTheFormat) {
    const std::string data = encode_version_info(sample_info());
    const auto u16 = [&](std::size_t at) {
        // The bytes go through unsigned char because a plain char of 0x80 or more may be negative
        // and would spill into the high bits.
        return static_cast<unsigned>(static_cast<unsigned char>(data[at]) | static_cast<unsigned char>(data[at + 1]) << 8);
    };
    EXPECT_EQ(u16(0), data.size());  // the root's length covers everything
    EXPECT_EQ(u16(2), 52u);          // the fixed file information
    // The header takes 6 bytes and the key with its NUL 32, which makes 38, padded to 40 for
    // four-byte alignment. The 52 fixed bytes then end at 92, where the first child starts; its
    // own 6-byte header puts its key at 98.
    EXPECT_EQ(data.find(std::string("\xBD\x04\xEF\xFE", 4)), 40u);  // "VS_VERSION_INFO", NUL, padding
    EXPECT_EQ(data.substr(98, 28), utf16("StringFileInfo"));  // the first child follows at once
    EXPECT_NE(data.find(utf16("040904B0")), std::string::npos);
    // After the key come its NUL, two bytes of padding, and the language 0x0409 and code page
    // 0x04B0, each little-endian. They match the "040904B0" checked above.
    const std::string translation = utf16("Translation") + std::string("\0\0\0\0\x09\x04\xB0\x04", 8);
    EXPECT_EQ(data.substr(data.size() - translation.size()), translation);
}

TEST(VersionResource, RefusesTextsTooLongForTheFormat) {
    VersionInfo info;
    // 40,000 units are 80,000 bytes, more than a 16-bit block length can express.
    info.strings = {{u"ProductName", wide_string(40000, u'x')}};
    try {
        encode_version_info(info);
        FAIL() << "no error";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("too long"), std::string::npos) << failure.what();
    }
}

TEST(VersionResource, RefusesMalformedData) {
    const std::string good = encode_version_info(sample_info());
    const auto with_u16 = [&](std::size_t at, unsigned value) {
        std::string data = good;
        data[at] = static_cast<char>(value & 0xFF);
        data[at + 1] = static_cast<char>(value >> 8);
        return data;
    };
    // The offsets are those of the layout test: 0 is the root's length, 2 its value length, 6 its
    // key, 40 the fixed signature and 92 the first child's length. A child of length zero must be
    // refused because a walk over the children would not move past it.
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"cut inside the header", good.substr(0, 4)},
        {"root longer than the data", good.substr(0, good.size() - 2)},
        {"root length below a header", with_u16(0, 2)},
        {"other root key", with_u16(6, 'X')},
        {"no fixed information", with_u16(2, 0)},
        {"bad fixed signature", with_u16(40, 0)},
        {"child of length zero", with_u16(92, 0)},
        {"child longer than its parent", with_u16(92, 0xFFFF)},
        {"key without its NUL", std::string("\x10\0\0\0\0\0", 6) + std::string(10, 'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            decode_version_info(c.data);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("malformed version information: ", 0), 0u) << failure.what();
        }
    }
}

}  // namespace
}  // namespace tessarwick::pe
