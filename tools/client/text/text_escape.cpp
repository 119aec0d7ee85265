/*
** UTF-8 is walked sequence by sequence with the table of well-formed
** sequences (the lead byte fixes the length and the range of the second
** byte), so overlong forms, surrogates and values above U+10FFFF count as
** stray bytes.
*/
#include "client/text/text_escape.h"

#include "platform/quoted_value.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace tessarwick::client {
namespace {

constexpr char kHex[] = "0123456789abcdef";

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Invisible, direction-changing and non-ASCII blank characters.
constexpr CodePointRange kInvisible[] = {
#include "invisible_characters.inc"
};

// Length of the well-formed sequence at `pos`, or 0 when the byte there
// does not start one.
std::size_t sequence_length(std::string_view bytes, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead == 0xE0) length = 3, low = 0xA0;
    else if (lead == 0xED) length = 3, high = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) length = 3;
    else if (lead == 0xF0) length = 4, low = 0x90;
    else if (lead >= 0xF1 && lead <= 0xF3) length = 4;
    else if (lead == 0xF4) length = 4, high = 0x8F;
    else return 0;
    if (bytes.size() - pos < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[pos + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

void append_hex_byte(std::string& out, const char* prefix, unsigned char byte) {
    out.append(prefix);
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
}

// The code point of a well-formed sequence of `length` bytes at `pos`.
char32_t code_point_at(std::string_view bytes, std::size_t pos, std::size_t length) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = static_cast<unsigned char>(bytes[pos]) & kLeadMask[length];
    for (std::size_t i = 1; i < length; ++i) value = (value << 6) | (static_cast<unsigned char>(bytes[pos + i]) & 0x3F);
    return value;
}

bool is_c1_control(char32_t code_point) {
    return code_point >= 0x80 && code_point <= 0x9F;
}

bool is_invisible(char32_t code_point) {
    const auto after = std::upper_bound(std::begin(kInvisible), std::end(kInvisible), code_point,
                                        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return after != std::begin(kInvisible) && code_point <= std::prev(after)->last;
}

void append_code_point_escape(std::string& out, char32_t code_point) {
    char text[16];
    if (code_point <= 0xFFFF) std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code_point));
    else std::snprintf(text, sizeof text, "\\U%08x", static_cast<unsigned>(code_point));
    out.append(text);
}

}  // namespace

std::size_t well_formed_utf8_prefix(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t length = sequence_length(bytes, pos);
        if (length == 0) break;
        pos += length;
    }
    return pos;
}

bool has_control_character(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        const std::size_t length = sequence_length(bytes, pos);
        if (byte < 0x20 || byte == 0x7F || (length == 2 && is_c1_control(code_point_at(bytes, pos, 2)))) return true;
        pos += length == 0 ? 1 : length;
    }
    return false;
}

bool has_hidden_character(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = sequence_length(bytes, pos);
        if (length == 0) {
            ++pos;
            continue;
        }
        const char32_t code_point = code_point_at(bytes, pos, length);
        if (code_point == 0x7F || is_c1_control(code_point) || is_invisible(code_point)) return true;
        pos += length;
    }
    return false;
}

bool is_well_formed_utf8(std::string_view bytes) {
    return well_formed_utf8_prefix(bytes) == bytes.size();
}

std::string display_text(std::string_view bytes) {
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        const std::size_t length = sequence_length(bytes, pos);
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            append_hex_byte(out, "\\x", byte);
            ++pos;
            continue;
        }
        const char32_t code_point = code_point_at(bytes, pos, length);
        if (is_c1_control(code_point) || is_invisible(code_point)) append_code_point_escape(out, code_point);
        else out.append(bytes.substr(pos, length));
        pos += length;
    }
    return out;
}

std::string display_quoted(std::string_view bytes) {
    return platform::quoted_value(bytes, display_text);
}

std::string hex_bytes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
    return out;
}

}  // namespace tessarwick::client
