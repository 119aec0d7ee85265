/*
** MappedFile on Windows: a read-only file mapping viewed whole. An empty
** file is not mapped at all (a mapping of size zero is refused).
*/
#include "platform/mapped_file.h"

#include "platform/file_errors.h"
#include "process/handle_owners.h"

#include <system_error>

#include <windows.h>

namespace tessarwick::platform {
namespace {

// Reads the system's error before any handle is closed.
[[noreturn]] void fail(const std::filesystem::path& path) {
    throw_cannot_read(path, std::error_code(static_cast<int>(GetLastError()), std::system_category()));
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
    const UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) fail(path);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) fail(path);
    size_ = static_cast<std::size_t>(size.QuadPart);
    if (size_ == 0) return;
    // The view keeps the mapping alive once both handles are closed.
    const UniqueHandle mapping(CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) fail(path);
    const void* view = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (view == nullptr) fail(path);
    data_ = static_cast<const char*>(view);
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
}

}  // namespace tessarwick::platform
