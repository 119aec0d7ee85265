/*
** Whether a file is a program Windows can start, told from its first bytes
** alone, so that a check can run without reading whole programs.
*/
#pragma once

#include "platform/message.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessarwick::pe {

// As many first bytes of a file as program_head_problem looks at.
inline constexpr std::size_t kProgramHeadSize = 4096;

// Why a file of `size` bytes that begins with `head` is not a Windows
// program (an executable image, not a DLL), or empty when it is one or its
// headers lie beyond `head`.
platform::Message program_head_problem(std::string_view head, std::uint64_t size);

}  // namespace tessarwick::pe
