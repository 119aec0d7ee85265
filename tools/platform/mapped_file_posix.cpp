/*
** MappedFile on POSIX systems: mmap of the whole file. An empty file is
** not mapped at all (mmap refuses a length of zero).
*/
#include "platform/mapped_file.h"

#include "platform/file_errors.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarwick::platform {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, int fd, int error) {
    if (fd >= 0) ::close(fd);
    throw_cannot_read(path, std::error_code(error, std::generic_category()));
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail(path, fd, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0) fail(path, fd, errno);
    if (S_ISDIR(info.st_mode)) fail(path, fd, EISDIR);
    size_ = static_cast<std::size_t>(info.st_size);
    if (size_ > 0) {
        void* view = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) fail(path, fd, errno);
        data_ = static_cast<const char*>(view);
    }
    ::close(fd);
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace tessarwick::platform
