/*
** UTF-8 decoding, one well-formed sequence at a time.
*/
#include "package/utf8_decode.h"

#include <filesystem>
#include <system_error>

namespace tessarwick {
namespace {

constexpr wide_char kReplacement = 0xFFFD;

// The second byte has its own range, since that is where overlong forms, surrogates and values
// above U+10FFFF show; later continuation bytes take 0x80 to 0xBF.
struct LeadRule {
    int continuation_bytes;  // -1: not a lead byte
    unsigned char second_low;
    unsigned char second_high;
};

// ED must be tested before the range E1 to EF that contains it, or encoded surrogates such as ED
// A0 80 would pass. C0, C1 and F5 upward start no well-formed sequence and fall through to -1.
LeadRule lead_rule(unsigned char lead) {
    if (lead < 0x80) return {0, 0, 0};
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {-1, 0, 0};
}

void append_code_point(wide_string& out, char32_t code_point) {
    if (code_point < 0x10000) {
        out.push_back(static_cast<wide_char>(code_point));
        return;
    }
    // Above U+FFFF the value becomes a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
    // bits 0x3D give D83D and lower ten bits 0x200 give DE00.
    code_point -= 0x10000;
    out.push_back(static_cast<wide_char>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<wide_char>(0xDC00 + (code_point & 0x3FF)));
}

// Decodes one sequence at `pos`; returns false (with `pos` past the maximal
// ill-formed subpart) when it is malformed.
bool decode_one(std::string_view text, std::size_t& pos, wide_string& out) {
    const Utf8Sequence sequence = utf8_sequence_at(text, pos);
    if (sequence.length == 0) {
        pos += sequence.ill_formed;
        return false;
    }
    pos += sequence.length;
    append_code_point(out, sequence.code_point);
    return true;
}

[[noreturn]] void throw_conversion_error() {
    throw std::filesystem::filesystem_error("Cannot convert character sequence",
                                            std::make_error_code(std::errc::illegal_byte_sequence));
}

}  // namespace

// `pos` must lie inside `text`, since the lead byte is read unchecked.
Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    const LeadRule rule = lead_rule(lead);
    if (rule.continuation_bytes < 0) return {0, 1, 0};

    // The mask drops the lead's marker ones: for E4, with two continuation bytes, 0x7F >> 2 is
    // 0x1F and leaves 4.
    char32_t code_point = lead & (0x7F >> rule.continuation_bytes);
    for (int i = 0; i < rule.continuation_bytes; ++i) {
        if (pos == text.size()) return {0, pos - start, 0};
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 0 ? rule.second_low : 0x80;
        const unsigned char high = i == 0 ? rule.second_high : 0xBF;
        // The offending byte is not counted, so it is read next as a lead: E2 82 41 gives
        // ill_formed 2, and lenient decoding yields U+FFFD, then A.
        if (byte < low || byte > high) return {0, pos - start, 0};
        code_point = (code_point << 6) | (byte & 0x3F);
        ++pos;
    }
    return {pos - start, 0, code_point};
}

wide_string decode_utf8_lenient(std::string_view text) {
    wide_string out;
    // Enough for any input: no sequence or ill-formed part yields more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (!decode_one(text, pos, out)) out.push_back(kReplacement);
    }
    return out;
}

wide_string decode_utf8_strict(std::string_view text) {
    wide_string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (!decode_one(text, pos, out)) throw_conversion_error();
    }
    return out;
}

}  // namespace tessarwick
