/*
** MoveFileExW, as the standard library's rename calls it, but with the
** Windows error it gives (the library keeps only "access denied" and
** reports every other error as an I/O error).
*/
#include "platform/replace_file.h"

#include <windows.h>

namespace tessarwick::platform {

std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return {};
    return std::error_code(static_cast<int>(GetLastError()), std::system_category());
}

}  // namespace tessarwick::platform
