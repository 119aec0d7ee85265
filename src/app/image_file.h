/*
** Reading an executable image whole, the way the launcher reads itself.
*/
#pragma once

#include <filesystem>
#include <string>

namespace tessarwick {

// The whole file in one buffer of its size, filled by as many reads as the
// platform needs. Throws Failure::self_unreadable when the file cannot be
// opened, a read fails or the file ends before the buffer is full, and
// Failure::payload_missing when the file is too small to hold a package.
std::string read_image_file(const std::filesystem::path& path);

}  // namespace tessarwick
