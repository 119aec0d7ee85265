/*
** A stub is mapped, not read, so that a client of any size given by
** mistake (or on purpose, to replace its package) costs no memory: only its
** trailer and the header of its package are touched before the decision.
*/
#include "client/stub_image.h"

#include "platform/file_errors.h"
#include "client/launcher_messages.h"
#include "platform/mapped_file.h"
#include "package/container_format.h"
#include "package/package_reader.h"

#include <stdexcept>

namespace tessarwick::pack {
namespace {

bool carries_package(std::string_view image) {
    return image.size() >= kTrailerSize && image.substr(image.size() - kTrailerSize, kMagicSize) == kFooterMagic;
}

// The offset of the package the launcher's reader finds in `image`.
std::uint64_t package_offset(const std::filesystem::path& path, std::string_view image) {
    try {
        open_package(image);
    } catch (const std::exception& failure) {
        throw std::runtime_error("stub " + quoted(path) + " carries a package the launcher rejects (" +
                                 explain_launcher_message(failure.what()) + "); it cannot be replaced safely");
    }
    std::uint64_t position = image.size() - kTrailerSize + kMagicSize + 4;
    return read_u64(image, position);
}

}  // namespace

std::string load_stub(const std::filesystem::path& path, bool replace_package) {
    const MappedFile file(path);
    const std::string_view image = file.bytes();
    if (!carries_package(image)) return std::string(image);
    if (!replace_package) {
        throw std::runtime_error("stub " + quoted(path) +
                                 " already carries a package (it is a client, not a bare launcher); "
                                 "use --replace-package to build from it with its package replaced");
    }
    return std::string(image.substr(0, package_offset(path, image)));
}

}  // namespace tessarwick::pack
