/*
** On Windows the system's codes are Windows' error codes (GetLastError),
** and the C library's errno values come in the generic category. The C
** library maps a sharing violation to EACCES; the last Windows error,
** read at once, still says which it was.
*/
#include "platform/system_reason.h"

#include "platform/platform_texts.h"

#include <cerrno>
#include <string>

#include <windows.h>

namespace tessarwick::platform {
namespace {

// Turns Windows error codes into the operator's reasons and recovers the cause of a failed stream
// operation. system_reason picks the table by category, windows_text for system codes and
// errno_reason for generic ones, and falls back to the error's own text and number.
// last_stream_error produces a code of either category, so its result can go straight to
// system_reason.
Text windows_text(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return Text::reason_in_use;
    case ERROR_ACCESS_DENIED: return Text::reason_access_denied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Text::reason_disk_full;
    case ERROR_WRITE_PROTECT: return Text::reason_read_only;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE: return Text::reason_not_found;
    case ERROR_FILENAME_EXCED_RANGE: return Text::reason_name_too_long;
    case ERROR_INVALID_NAME: return Text::reason_name_invalid;
    case ERROR_DIRECTORY: return Text::reason_not_folder;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Text::reason_exists;
    case ERROR_TOO_MANY_OPEN_FILES: return Text::reason_too_many_open;
    case ERROR_CRC:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_DEVICE_NOT_CONNECTED: return Text::reason_device_error;
    case ERROR_NOT_READY: return Text::reason_not_ready;
    case ERROR_REM_NOT_LIST:
    case ERROR_BAD_NETPATH:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETWORK_UNREACHABLE: return Text::reason_network;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_COMMITMENT_LIMIT: return Text::reason_no_memory;
    case ERROR_FILE_TOO_LARGE: return Text::reason_too_large;
    case ERROR_CANT_RESOLVE_FILENAME: return Text::reason_link_loop;
    default: return Text::reason_other;
    }
}

}  // namespace

Message system_reason(std::error_code error) {
    // The same number means different things in the two categories: 5 is EIO, a device error, in
    // the generic one, but ERROR_ACCESS_DENIED in the system one.
    if (error.category() == std::generic_category()) return errno_reason(error.value());
    if (error.category() == std::system_category()) {
        const Text reason = windows_text(static_cast<DWORD>(error.value()));
        if (reason != Text::reason_other) return reason;
    }
    return Message(Text::reason_other, {error.message(), std::to_string(error.value())});
}

std::error_code last_stream_error() {
    // Read first, before anything else here can change the thread's last error.
    const DWORD system = GetLastError();
    const int error = errno != 0 ? errno : EIO;
    // The Windows error counts only together with EACCES, as it may be left over from an earlier
    // call. EACCES with a sharing violation becomes reason_in_use; EACCES with another Windows
    // error stays reason_access_denied.
    if (error == EACCES && (system == ERROR_SHARING_VIOLATION || system == ERROR_LOCK_VIOLATION)) {
        return std::error_code(static_cast<int>(system), std::system_category());
    }
    return std::error_code(error, std::generic_category());
}

}  // namespace tessarwick::platform
