/*
** On POSIX systems the system's codes are errno values.
*/
#include "platform/system_reason.h"

#include "platform/platform_texts.h"

#include <cerrno>
#include <string>

namespace tessarwick::platform {

// Sends codes of the generic and system categories alike to errno_reason, and shows a code of
// another category by its own text and number, since its value may coincide with an unrelated
// errno.
Message system_reason(std::error_code error) {
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        return errno_reason(error.value());
    }
    return Message(Text::reason_other, {error.message(), std::to_string(error.value())});
}

std::error_code last_stream_error() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace tessarwick::platform
