/*
** The file type stat(2) reports, through the standard library.
*/
#include "platform/file_kind.h"

#include "platform/platform_texts.h"

namespace tessarwick::platform {

Message unusable_kind(const std::filesystem::path& path) {
    std::error_code error;
    // This overload reports through `error` instead of throwing. It follows links, so a dangling
    // one is not_found, like a missing path.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    switch (status.type()) {
    // A status that could not be read at all (none) also gives the empty message, so an empty
    // result does not prove the path is usable.
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular: return {};
    case std::filesystem::file_type::directory: return Text::kind_folder;
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return Text::kind_device;
    case std::filesystem::file_type::fifo: return Text::kind_pipe;
    case std::filesystem::file_type::socket: return Text::kind_socket;
    default: return Text::kind_other;
    }
}

}  // namespace tessarwick::platform
