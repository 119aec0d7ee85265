/*
 * Builds the failures for unreadable and unwritable files, each from the quoted path and the
 * explained system error.
 */
#include "platform/file_errors.h"

#include "platform/failure.h"
#include "platform/platform_texts.h"
#include "platform/quoted_value.h"

namespace tessarwick::platform {

std::string quoted(const std::filesystem::path& path) {
    // u8string() gives UTF-8 whatever encoding the platform's native paths use.
    return quoted_value(path.u8string());
}

void throw_cannot_read(const std::filesystem::path& path, std::error_code reason) {
    throw Failure(Text::cannot_read, {quoted(path), system_reason(reason)});
}

void throw_cannot_write(const std::filesystem::path& path, std::error_code reason) {
    throw Failure(Text::cannot_write, {quoted(path), system_reason(reason)});
}

}  // namespace tessarwick::platform
