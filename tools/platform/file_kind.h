/*
** What a path names, for the tool's outputs: only a regular file, or
** nothing yet, may be written over.
*/
#pragma once

#include <filesystem>
#include <string>

namespace tessarwick::platform {

// What `path` names when that is not a regular file, followed through
// symbolic links: "a directory", "a device", "a FIFO (named pipe)", "a
// socket", or "not a regular file"; empty for a regular file and for a
// path that names nothing (yet).
std::string unusable_kind(const std::filesystem::path& path);

}  // namespace tessarwick::platform
