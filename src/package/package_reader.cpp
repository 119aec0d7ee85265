/*
** The package reader: trailer, header and file-table checks in the order
** the launcher has always made them, each with its own message.
**
** Remaining room is computed as size - position, never position + n, so no
** length field from the file can wrap an addition or drive an allocation
** beyond the image.
*/
#include "package/package_reader.h"

#include "failure/launcher_failure.h"
#include "package/container_format.h"
#include "package/entry_name.h"

namespace tessarwick {
namespace {

std::uint64_t remaining(std::string_view bytes, std::uint64_t position) {
    return position > bytes.size() ? 0 : bytes.size() - position;
}

std::uint64_t read_le(std::string_view bytes, std::uint64_t& position, unsigned width) {
    if (remaining(bytes, position) < width) throw_failure(Failure::structure_damaged);
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[position + i]);
        value |= static_cast<std::uint64_t>(byte) << (8 * i);
    }
    position += width;
    return value;
}

bool magic_at(std::string_view bytes, std::uint64_t offset, std::string_view magic) {
    return remaining(bytes, offset) >= magic.size() && bytes.substr(offset, magic.size()) == magic;
}

}  // namespace

std::uint32_t read_u32(std::string_view bytes, std::uint64_t& position) {
    return static_cast<std::uint32_t>(read_le(bytes, position, 4));
}

std::uint64_t read_u64(std::string_view bytes, std::uint64_t& position) {
    return read_le(bytes, position, 8);
}

void require_trailer_room(std::int64_t file_size) {
    if (file_size < static_cast<std::int64_t>(kTrailerSize)) throw_failure(Failure::payload_missing);
}

bool ends_with_trailer(std::string_view file) {
    return file.size() >= kTrailerSize && file.substr(file.size() - kTrailerSize, kMagicSize) == kFooterMagic;
}

OpenedPackage open_package(std::string_view image) {
    const std::uint64_t file_size = image.size();
    require_trailer_room(static_cast<std::int64_t>(file_size));
    if (!ends_with_trailer(image)) throw_failure(Failure::not_generated);

    const std::uint64_t trailer = file_size - kTrailerSize;
    std::uint64_t position = trailer + kMagicSize;
    if (read_u32(image, position) != kTrailerVersion) throw_failure(Failure::version_unsupported);
    const std::uint64_t package_offset = read_u64(image, position);
    const std::uint64_t package_length = read_u64(image, position);
    read_u32(image, position);  // trailer_reserved: ignored

    // Unsigned arithmetic wraps on purpose: a huge offset or length that
    // happens to sum to the trailer position still fails the later tests.
    const bool bounds_hold = package_offset + package_length == trailer &&
                             package_offset < file_size &&
                             package_offset + kMagicSize <= file_size &&
                             magic_at(image, package_offset, kHeaderMagic);
    if (!bounds_hold) throw_failure(Failure::bounds_check_failed);

    position = package_offset + kMagicSize;
    if (read_u32(image, position) != kHeaderVersion) throw_failure(Failure::version_unsupported);

    OpenedPackage package;
    package.file_count = read_u32(image, position);
    const std::uint64_t metadata_length = read_u64(image, position);
    if (metadata_length > remaining(image, position)) throw_failure(Failure::metadata_length_wrong);
    package.metadata_text = std::string(image.substr(position, metadata_length));
    package.first_entry = position + metadata_length;
    return package;
}

PackageEntry read_next_entry(std::string_view image, std::uint64_t& position) {
    const std::uint32_t name_length = read_u32(image, position);
    const std::uint64_t data_length = read_u64(image, position);
    if (name_length > remaining(image, position)) throw_failure(Failure::name_length_wrong);

    PackageEntry entry;
    entry.name = std::string(image.substr(position, name_length));
    position += name_length;

    const bool name_ok = is_bare_entry_name(entry.name);
    if (!name_ok || data_length > remaining(image, position)) throw_failure(Failure::entry_wrong);

    entry.data = image.substr(position, data_length);
    position += data_length;
    return entry;
}

}  // namespace tessarwick
