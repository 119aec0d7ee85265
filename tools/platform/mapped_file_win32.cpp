/*
** MappedFile on Windows: a read-only file mapping viewed whole. An empty
** file is not mapped at all (a mapping of size zero is refused).
*/
#include "platform/mapped_file.h"

#include "platform/file_errors.h"

#include <system_error>

#include <windows.h>

namespace tessarwick::platform {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, HANDLE file) {
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    throw_cannot_read(path, std::error_code(static_cast<int>(error), std::system_category()));
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail(path, file);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size)) fail(path, file);
    size_ = static_cast<std::size_t>(size.QuadPart);
    if (size_ > 0) {
        const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping == nullptr) fail(path, file);
        const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
        CloseHandle(mapping);  // the view keeps the mapping alive
        if (view == nullptr) fail(path, file);
        data_ = static_cast<const char*>(view);
    }
    CloseHandle(file);
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) UnmapViewOfFile(data_);
}

}  // namespace tessarwick::platform
