/*
** Sizes as the tool writes them for people: exact, in bytes, with the
** digits grouped by thousands ("1,364,729 bytes").
*/
#pragma once

#include "platform/message.h"

#include <cstdint>

namespace tessarwick::client {

// "0 bytes", "1 byte", "4,302,744,002 bytes".
platform::Message byte_count(std::uint64_t bytes);

}  // namespace tessarwick::client
