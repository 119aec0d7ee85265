/*
** Moving a finished file over the one it replaces, in one step, with the
** system's own error when that fails: a program that holds the old file
** open is then named as what it is, not as a failing disk.
*/
#pragma once

#include <filesystem>
#include <system_error>

namespace tessarwick::platform {

// Renames `from` to `to`, replacing what `to` names (a symbolic link
// itself, not its target).
std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tessarwick::platform
