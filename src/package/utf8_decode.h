/*
** Portable UTF-8 decoding into UTF-16 code units.
*/
#pragma once

#include "package/wide_text.h"

#include <string_view>

namespace tessarwick {

// Replaces each maximal ill-formed subsequence by one U+FFFD, as the
// Windows converter does, and never fails.
wide_string decode_utf8_lenient(std::string_view text);

// Throws the path library's conversion error (a filesystem_error) on any
// truncated or overlong sequence, encoded surrogate or value above U+10FFFF.
wide_string decode_utf8_strict(std::string_view text);

}  // namespace tessarwick
