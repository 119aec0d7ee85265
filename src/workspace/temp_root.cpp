/*
** temp_root asks Windows for the temporary folder and the process
** identifier; the folder name itself is made by run_folder_name.
*/
#include "workspace/temp_root.h"

#include "failure/launcher_failure.h"
#include "workspace/run_folder_name.h"

#include <system_error>

#include <windows.h>

namespace tessarwick {

std::filesystem::path temp_root(const Metadata& metadata) {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, buffer);
    if (length == 0 || length > MAX_PATH - 1) throw_failure(Failure::temp_folder_unlocatable);

    const wide_string folder = run_folder_name(metadata, GetCurrentProcessId());
    const std::filesystem::path root = std::filesystem::path(buffer) / kProductFolderName / folder;

    // Windows would cut the name at a NUL and hand back a different folder,
    // possibly the shared product folder itself; refuse it as a bad name.
    if (folder.find(L'\0') != wide_string::npos) {
        throw std::filesystem::filesystem_error("cannot create directories", root,
                                                std::make_error_code(std::errc::invalid_argument));
    }
    std::filesystem::create_directories(root);
    return root;
}

}  // namespace tessarwick
