/*
** Looks at the bytes only: the first two, and the NUL bytes.
*/
#include "client/text/utf16_sign.h"

#include "client/text/client_texts.h"

namespace tessarwick::client {
namespace {

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

Utf16Order utf16_order(std::string_view text, std::size_t& mark) {
    mark = 2;
    if (text.substr(0, 2) == "\xFF\xFE") return Utf16Order::little_endian;
    if (text.substr(0, 2) == "\xFE\xFF") return Utf16Order::big_endian;
    mark = 0;
    for (std::size_t at = text.find('\0', 1); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('\0', at + 1)) {
        // A letter's units are "p\0" little-endian and "\0p" big-endian: the NUL after a letter at an even place.
        if (is_ascii_letter(text[at - 1]) && is_ascii_letter(text[at + 1])) {
            return at % 2 == 1 ? Utf16Order::little_endian : Utf16Order::big_endian;
        }
    }
    return Utf16Order::none;
}

platform::Message utf16_sign(std::string_view text) {
    std::size_t mark = 0;
    const Utf16Order order = utf16_order(text, mark);
    if (order == Utf16Order::none) return {};
    if (mark == 0) return Text::utf16_nul_bytes;
    return platform::Message(Text::utf16_byte_order_mark,
                             {order == Utf16Order::little_endian ? "FF FE" : "FE FF"});
}

}  // namespace tessarwick::client
