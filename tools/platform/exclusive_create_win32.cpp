/*
** CreateFileW with CREATE_NEW; its "file exists" errors are reported as
** the portable file_exists so callers need not know the system's codes.
*/
#include "platform/exclusive_create.h"

#include "process/handle_owners.h"

#include <windows.h>

namespace tessarwick::platform {

std::error_code create_exclusively(const std::filesystem::path& path) {
    const UniqueHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return {};
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
        return std::make_error_code(std::errc::file_exists);
    }
    return std::error_code(static_cast<int>(error), std::system_category());
}

}  // namespace tessarwick::platform
