/*
** The messages for files the tool cannot read or write, the same on every
** platform: the path as the operator gave it, then the system's reason.
*/
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

namespace tessarwick::platform {

// The path in double quotes, as every message shows it.
std::string quoted(const std::filesystem::path& path);

// The error of the last failed stream operation, as the C library left it
// in errno (an I/O error when it left none); clear errno before the call.
std::error_code last_stream_error();

// What is wrong with a file, from an error met while reading it: the text
// of a runtime error (the readers' own refusals); for anything else (no
// memory for what the file asks, a broken internal check) a sentence that
// says so, never the library's bare words.
std::string failure_reason(const std::exception& failure);

[[noreturn]] void throw_cannot_read(const std::filesystem::path& path, std::error_code reason);
[[noreturn]] void throw_cannot_write(const std::filesystem::path& path, std::error_code reason);

}  // namespace tessarwick::platform
