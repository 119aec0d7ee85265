/*
** Creating a file that must not exist yet, in one step, so that two runs
** can never both believe a file is theirs.
*/
#pragma once

#include <filesystem>
#include <system_error>

namespace tessarwick::platform {

// Creates `path` as an empty file. The error is std::errc::file_exists
// when something of that name is already there, else the system's own.
std::error_code create_exclusively(const std::filesystem::path& path);

}  // namespace tessarwick::platform
