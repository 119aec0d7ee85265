/*
** open(2) with O_CREAT | O_EXCL, which also refuses a symbolic link of
** that name, dangling or not.
*/
#include "platform/exclusive_create.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tessarwick::platform {

std::error_code create_exclusively(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return std::error_code(errno, std::generic_category());
    ::close(fd);
    return {};
}

}  // namespace tessarwick::platform
