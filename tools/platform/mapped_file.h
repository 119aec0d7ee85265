/*
** A file mapped read-only into memory, so the launcher's reader can check
** a client of any size while only the pages it touches are read.
*/
#pragma once

#include <filesystem>
#include <string_view>

namespace tessarwick::platform {

class MappedFile {
public:
    // Throws a runtime error naming the file when it cannot be opened or mapped.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace tessarwick::platform
