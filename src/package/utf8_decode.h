/*
** Portable UTF-8 decoding into UTF-16 code units.
*/
#pragma once

#include "package/wide_text.h"

#include <cstddef>
#include <string_view>

namespace tessarwick {

// The UTF-8 sequence that starts at a byte of a text.
struct Utf8Sequence {
    std::size_t length;      // in bytes; 0 when ill-formed
    std::size_t ill_formed;  // when ill-formed: the bytes of its maximal ill-formed subpart (at least 1)
    char32_t code_point;     // when well-formed
};

// Reads the sequence at `pos` (< text.size()) by the table of well-formed
// byte sequences: the lead byte fixes the length and the allowed range of
// the second byte, which is what excludes overlong forms, surrogates and
// values above U+10FFFF.
Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t pos);

// Replaces each maximal ill-formed subsequence by one U+FFFD, as the
// Windows converter does, and never fails.
wide_string decode_utf8_lenient(std::string_view text);

// Throws the path library's conversion error (a filesystem_error) on any
// truncated or overlong sequence, encoded surrogate or value above U+10FFFF.
wide_string decode_utf8_strict(std::string_view text);

}  // namespace tessarwick
