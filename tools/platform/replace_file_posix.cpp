/*
** rename(2) replaces its target atomically.
*/
#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>

namespace tessarwick::platform {

// Renames through the C library and turns errno into a generic-category code, read at once before
// another call changes it.
std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    return std::error_code(errno, std::generic_category());
}

}  // namespace tessarwick::platform
