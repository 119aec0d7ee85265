/*
** Messages for files the tool cannot read or write. The reason is the
** system's own text for the error code.
*/
#include "platform/file_errors.h"

#include <cerrno>
#include <new>
#include <stdexcept>

namespace tessarwick::platform {

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.u8string() + "\"";
}

std::error_code last_stream_error() {
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

std::string failure_reason(const std::exception& failure) {
    if (dynamic_cast<const std::runtime_error*>(&failure) != nullptr) return failure.what();
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "there is not enough memory to process it";
    return std::string("it could not be processed (internal error: ") + failure.what() + ")";
}

void throw_cannot_read(const std::filesystem::path& path, std::error_code reason) {
    throw std::runtime_error("cannot read " + quoted(path) + ": " + reason.message());
}

void throw_cannot_write(const std::filesystem::path& path, std::error_code reason) {
    throw std::runtime_error("cannot write " + quoted(path) + ": " + reason.message());
}

}  // namespace tessarwick::platform
