/*
** Reading an executable image whole, the way the launcher reads itself:
** what the package reader is then given as the file.
*/
#pragma once

#include <filesystem>
#include <string>

namespace tessarwick {

// The whole file in one buffer of its size, filled by as many reads as the
// platform needs, then cut to the file as it was before it was signed
// (without_signature; an unsigned file stays whole). Throws
// Failure::self_unreadable when the file cannot be opened, a read fails or
// the file ends before the buffer is full, and Failure::payload_missing
// when the file is too small to hold a package.
std::string read_image_file(const std::filesystem::path& path);

}  // namespace tessarwick
