/*
** The messages for files the tool cannot read or write, the same on every
** platform: the path as the operator gave it, then the system's reason.
*/
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace tessarwick::pack {

// The path in double quotes, as every message shows it.
std::string quoted(const std::filesystem::path& path);

// The error of the last failed stream operation, as the C library left it
// in errno (an I/O error when it left none); clear errno before the call.
std::error_code last_stream_error();

[[noreturn]] void throw_cannot_read(const std::filesystem::path& path, std::error_code reason);
[[noreturn]] void throw_cannot_write(const std::filesystem::path& path, std::error_code reason);

}  // namespace tessarwick::pack
