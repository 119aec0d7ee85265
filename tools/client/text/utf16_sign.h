/*
** What shows a text file to be UTF-16 where UTF-8 is read: the metadata
** (which the launcher reads) and a project file (which the tool reads)
** are each refused with what gave it away.
*/
#pragma once

#include "platform/message.h"

#include <cstddef>
#include <string_view>

namespace tessarwick::client {

enum class Utf16Order { none, little_endian, big_endian };

// The byte order `text` shows itself to be UTF-16 in, by a byte-order mark
// (its length, 2, left in `mark`; else 0) or by a NUL byte between two
// ASCII letters, as UTF-16 puts one beside each of them; none if neither.
Utf16Order utf16_order(std::string_view text, std::size_t& mark);

// What shows `text` to be UTF-16 (as utf16_order reads it), or empty.
platform::Message utf16_sign(std::string_view text);

}  // namespace tessarwick::client
