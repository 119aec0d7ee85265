/*
** Surrogate pairs are joined into one code point; anything else in the
** surrogate range stands alone and is replaced.
*/
#include "platform/wide_to_utf8.h"

#include <cstdint>

namespace tessarwick::platform {
namespace {

// Picks the shortest form by range, one to four bytes; U+20AC becomes E2 82 AC. Surrogate values
// are not rejected here, so the caller must filter them out first.
void append_utf8(std::string& out, char32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

bool is_high_surrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string wide_to_utf8(const wide_string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast through 16 bits keeps a signed element type from sign-extending into a huge
        // code point.
        const auto unit = static_cast<char32_t>(static_cast<std::uint16_t>(text[i]));
        // Past the end, 0 stands in; it is no low surrogate, so a trailing high one counts as
        // unpaired.
        const char32_t next = i + 1 < text.size() ? static_cast<std::uint16_t>(text[i + 1]) : 0;
        if (is_high_surrogate(unit) && is_low_surrogate(next)) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
            // Skips the low half, which would otherwise be replaced as a lone surrogate.
            ++i;
        } else if (is_high_surrogate(unit) || is_low_surrogate(unit)) {
            // Consumes one unit only, so D800 0041 yields U+FFFD and then "A".
            append_utf8(out, 0xFFFD);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

}  // namespace tessarwick::platform
