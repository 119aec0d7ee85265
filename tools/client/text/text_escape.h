/*
** How byte strings from a client (names, keys, values) are shown. They may
** hold any byte, so each form says what it does with bytes that are not
** well-formed UTF-8.
*/
#pragma once

#include <string>
#include <string_view>

namespace tessarwick::client {

bool is_well_formed_utf8(std::string_view bytes);

// The length of the longest well-formed UTF-8 start of `bytes`.
std::size_t well_formed_utf8_prefix(std::string_view bytes);

// Whether `bytes` hold a C0 or C1 control character or DEL.
bool has_control_character(std::string_view bytes);

// Whether `bytes` hold a character display_text shows escaped although it
// is well-formed and no C0 control: DEL, a C1 control, an invisible or
// direction-changing character, or a blank beyond ASCII.
bool has_hidden_character(std::string_view bytes);

// For people: well-formed UTF-8 as it is; control bytes, DEL and every byte
// outside a well-formed sequence as \xNN; C1 controls and characters that
// are invisible, change the direction of text or are blanks beyond ASCII
// (U+200B, U+202E, U+FEFF, U+00A0...) as \uXXXX (\UXXXXXXXX above U+FFFF),
// so that no name can pass for another.
std::string display_text(std::string_view bytes);

// display_text in double quotes, shortened when long (platform::quoted_value).
std::string display_quoted(std::string_view bytes);

// Two lower-case hex digits per byte.
std::string hex_bytes(std::string_view bytes);

}  // namespace tessarwick::client
