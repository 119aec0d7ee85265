/*
** The launcher finds its own file through the module's path, in a buffer
** of the classic path size.
*/
#include "app/self_image.h"

#include "app/image_file.h"
#include "package/launcher_failure.h"

#include <filesystem>

#include <windows.h>

namespace tessarwick {

std::string read_self_image() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length == MAX_PATH) throw_failure(Failure::self_unlocatable);
    return read_image_file(std::filesystem::path(std::wstring(buffer, length)));
}

}  // namespace tessarwick
