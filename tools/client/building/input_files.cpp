#include "client/building/input_files.h"

#include "client/text/client_texts.h"
#include "pe/icon_file.h"
#include "platform/failure.h"
#include "platform/file_errors.h"

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tessarwick::client {

std::uint64_t input_size(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) platform::throw_cannot_read(path, error);
    if (std::filesystem::is_directory(status))
        platform::throw_cannot_read(path, std::make_error_code(std::errc::is_a_directory));
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error) platform::throw_cannot_read(path, error);
    return size;
}

std::string read_part(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) platform::throw_cannot_read(path, platform::last_stream_error());
    in.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    if (in.bad() || (!in && !in.eof())) platform::throw_cannot_read(path, platform::last_stream_error());
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string read_whole(const std::filesystem::path& path) {
    return read_part(path, 0, input_size(path));
}

std::string read_icon_file(const std::filesystem::path& path) {
    const std::uint64_t size = input_size(path);
    try {
        pe::refuse_oversized_icon_file(size);
    } catch (const std::runtime_error& failure) {
        throw platform::Failure(Text::about_file,
                                {Text::role_icon, platform::quoted(path), platform::failure_message(failure)});
    }
    return read_part(path, 0, size);
}

}  // namespace tessarwick::client
