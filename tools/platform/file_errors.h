/*
** The failures for files the tool cannot read or write, the same on every
** platform: the path as the operator gave it, then what the system's error
** means and what to do about it.
*/
#pragma once

#include "platform/system_reason.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace tessarwick::platform {

// The path in double quotes, as every message shows it (quoted_value).
std::string quoted(const std::filesystem::path& path);

[[noreturn]] void throw_cannot_read(const std::filesystem::path& path, std::error_code reason);
[[noreturn]] void throw_cannot_write(const std::filesystem::path& path, std::error_code reason);

}  // namespace tessarwick::platform
