/*
** UTF-8 is walked sequence by sequence with the launcher's own reading of
** well-formed sequences, so overlong forms, surrogates and values above
** U+10FFFF count as stray bytes.
*/
#include "client/text/text_escape.h"

#include "package/utf8_decode.h"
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

// With prefix "\x", byte 0x1B gives "\x1b": the high half 1 and the low half 11 index kHex. The
// unsigned type keeps both indexes within 0 to 15.
void append_hex_byte(std::string& out, const char* prefix, unsigned char byte) {
    out.append(prefix);
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
}

bool is_c1_control(char32_t code_point) {
    return code_point >= 0x80 && code_point <= 0x9F;
}

bool is_invisible(char32_t code_point) {
    // Finds the first range that starts beyond the code point, so the one before it is the only
    // candidate. This needs the table sorted by `first`, without overlaps.
    const auto after = std::upper_bound(std::begin(kInvisible), std::end(kInvisible), code_point,
                                        [](char32_t value, const CodePointRange& range) { return value < range.first; });
    // At the beginning there is no earlier range to step back to; `last` is inclusive.
    return after != std::begin(kInvisible) && code_point <= std::prev(after)->last;
}

void append_code_point_escape(std::string& out, char32_t code_point) {
    // The longest escape is "\U", eight digits and the terminating NUL: 11 bytes.
    char text[16];
    if (code_point <= 0xFFFF) std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(code_point));
    else std::snprintf(text, sizeof text, "\\U%08x", static_cast<unsigned>(code_point));
    out.append(text);
}

}  // namespace

// Stops at the first position where no sequence can be read, so the result falls on a sequence
// boundary: 2 for "ab\xFFc".
std::size_t well_formed_utf8_prefix(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t length = utf8_sequence_at(bytes, pos).length;
        if (length == 0) break;
        pos += length;
    }
    return pos;
}

bool has_control_character(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        const Utf8Sequence sequence = utf8_sequence_at(bytes, pos);
        // A C1 control counts only in its two-byte form: C2 85 is U+0085, while a lone 85 is a
        // stray byte.
        if (byte < 0x20 || byte == 0x7F || (sequence.length == 2 && is_c1_control(sequence.code_point))) return true;
        // A stray byte has length 0; stepping over it by one keeps the loop moving.
        pos += sequence.length == 0 ? 1 : sequence.length;
    }
    return false;
}

bool has_hidden_character(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Utf8Sequence sequence = utf8_sequence_at(bytes, pos);
        // Stray bytes are not hidden characters, as display_text shows them as \xNN anyway.
        if (sequence.length == 0) {
            ++pos;
            continue;
        }
        const char32_t code_point = sequence.code_point;
        if (code_point == 0x7F || is_c1_control(code_point) || is_invisible(code_point)) return true;
        pos += sequence.length;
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
        const Utf8Sequence sequence = utf8_sequence_at(bytes, pos);
        const std::size_t length = sequence.length;
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            append_hex_byte(out, "\\x", byte);
            ++pos;
            continue;
        }
        const char32_t code_point = sequence.code_point;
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
        // Plain char may be signed; shifting a negative value would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(kHex[byte >> 4]);
        out.push_back(kHex[byte & 0xF]);
    }
    return out;
}

}  // namespace tessarwick::client
