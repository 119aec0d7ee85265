/*
** The launcher reads its whole client into memory before it starts
** anything, so a large client needs as much free memory on every player's
** machine. The build says so, in units an operator can pass on.
*/
#pragma once

#include "platform/message.h"

#include <cstdint>

namespace tessarwick::client {

// Clients above this size get the warning.
inline constexpr std::uint64_t kMemoryWarningSize = std::uint64_t{1} << 31;

// The warning for a client of `client_size` bytes; empty up to
// kMemoryWarningSize.
platform::Message memory_warning(std::uint64_t client_size);

}  // namespace tessarwick::client
