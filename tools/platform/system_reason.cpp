/*
** The C library's error numbers, the same names on every platform; the
** less common ones exist only where the system defines them.
*/
#include "platform/system_reason.h"

#include "platform/platform_texts.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tessarwick::platform {
namespace {

// Sorts errno values into the operator's reasons and builds the message for one. Several codes
// share a sentence where the remedy is the same, such as a full disk and a used-up quota.
// errno_text yields reason_other for a code it does not list, and errno_reason then adds the
// details.
Text errno_text(int error) {
    switch (error) {
    case EBUSY:
    case ETXTBSY: return Text::reason_in_use;
    case EACCES:
    case EPERM: return Text::reason_access_denied;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        // Outside the #ifdef, so that ENOSPC still has its return where EDQUOT is not defined.
        return Text::reason_disk_full;
    case EROFS: return Text::reason_read_only;
    case ENOENT: return Text::reason_not_found;
    case ENAMETOOLONG: return Text::reason_name_too_long;
    case EINVAL:
    case EILSEQ: return Text::reason_name_invalid;
    case EISDIR: return Text::reason_is_folder;
    case ENOTDIR: return Text::reason_not_folder;
    case EEXIST: return Text::reason_exists;
    case EMFILE:
    case ENFILE: return Text::reason_too_many_open;
    case EIO: return Text::reason_device_error;
#ifdef ENOMEDIUM
    case ENOMEDIUM: return Text::reason_not_ready;
#endif
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
#ifdef ESTALE
    case ESTALE:
#endif
        return Text::reason_network;
    case ENOMEM: return Text::reason_no_memory;
    case EFBIG: return Text::reason_too_large;
    case ELOOP: return Text::reason_link_loop;
    default: return Text::reason_other;
    }
}

}  // namespace

Message errno_reason(int error) {
    const Text reason = errno_text(error);
    // A listed reason takes no arguments, so the id alone makes the message. Only reason_other
    // needs the text and number, in that order, for {1} and {2}.
    if (reason != Text::reason_other) return reason;
    return Message(Text::reason_other, {std::strerror(error), std::to_string(error)});
}

}  // namespace tessarwick::platform
