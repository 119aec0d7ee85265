/*
** Looks at the bytes only: the first two, and the NUL bytes.
*/
#include "client/utf16_sign.h"

#include "client/client_texts.h"

namespace tessarwick::client {
namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

platform::Message utf16_sign(std::string_view text) {
    // substr shortens its result when the text has fewer than two bytes, so short or empty text
    // simply fails to match.
    if (text.substr(0, 2) == "\xFF\xFE") return platform::Message(Text::utf16_byte_order_mark, {"FF FE"});
    if (text.substr(0, 2) == "\xFE\xFF") return platform::Message(Text::utf16_byte_order_mark, {"FE FF"});
    // Starting at 1 and requiring at + 1 inside the text gives each NUL two neighbours: "p\0o\0"
    // matches at 1.
    for (std::size_t at = text.find('\0', 1); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('\0', at + 1)) {
        if (is_ascii_letter(text[at - 1]) && is_ascii_letter(text[at + 1])) return Text::utf16_nul_bytes;
    }
    return {};
}

}  // namespace tessarwick::client
