/*
** UTF-16 text, the form every Windows call takes.
**
** The Windows build uses wchar_t, which is UTF-16 there. The native build
** (tools and unit tests) uses char16_t so that the same code holds the same
** code units; std::filesystem::path accepts either.
*/
#pragma once

#include <string>
#include <string_view>

namespace tessarwick {

#ifdef _WIN32
using wide_char = wchar_t;
#else
using wide_char = char16_t;
#endif
using wide_string = std::basic_string<wide_char>;

// UTF-8 to UTF-16; malformed sequences become U+FFFD. Throws
// Failure::text_encoding_wrong only when the conversion fails as a whole.
wide_string utf8_to_wide(std::string_view text);

// Text known to be ASCII (names written in the code), unit for unit.
inline wide_string widen_ascii(std::string_view text) {
    return wide_string(text.begin(), text.end());
}

}  // namespace tessarwick
