/*
** What shows a text file to be UTF-16 where UTF-8 is read: the metadata
** (which the launcher reads) and a project file (which the tool reads)
** are each refused with what gave it away.
*/
#pragma once

#include "platform/message.h"

#include <string_view>

namespace tessarwick::client {

// What shows `text` to be UTF-16, or empty: a byte-order mark, or a NUL
// byte between two ASCII letters, as UTF-16 puts one beside each of them.
platform::Message utf16_sign(std::string_view text);

}  // namespace tessarwick::client
