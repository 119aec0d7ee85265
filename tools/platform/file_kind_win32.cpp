/*
** Device names (NUL, CON, COM1, also with an extension) and pipes look
** like missing files to the file attributes, so the path is opened,
** without any access, and the system asked what the handle is.
*/
#include "platform/file_kind.h"

#include "platform/platform_texts.h"

#include "process/handle_owners.h"

#include <windows.h>

namespace tessarwick::platform {

Message unusable_kind(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return Text::kind_folder;
    const UniqueHandle handle(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) return {};  // nothing there yet, or the write will say what is wrong
    switch (GetFileType(handle.get())) {
    case FILE_TYPE_DISK: return {};
    case FILE_TYPE_CHAR: return Text::kind_device;
    case FILE_TYPE_PIPE: return Text::kind_pipe;
    default: return Text::kind_other;
    }
}

}  // namespace tessarwick::platform
