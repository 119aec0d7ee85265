/*
** Reader of the package in the launcher's in-memory file image.
**
** Every read checks its bounds against the image first and throws the
** launcher failure of the failed check. The caller owns the read position
** and passes it to every read.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarwick {

// Little-endian reads that advance `position`; on a short buffer they throw
// Failure::structure_damaged and leave `position` unchanged.
std::uint32_t read_u32(std::string_view bytes, std::uint64_t& position);
std::uint64_t read_u64(std::string_view bytes, std::uint64_t& position);

// Throws Failure::payload_missing when a file of `file_size` bytes (negative
// for a failed size query) cannot hold a trailer.
void require_trailer_room(std::int64_t file_size);

// Whether `file` ends with a trailer's magic: it carries a package, sound
// or not, which open_package judges.
bool ends_with_trailer(std::string_view file);

struct OpenedPackage {
    std::string metadata_text;
    std::uint32_t file_count = 0;
    std::uint64_t first_entry = 0;  // read position of the first file-table entry
};

OpenedPackage open_package(std::string_view image);

struct PackageEntry {
    std::string name;
    std::string_view data;  // points into the image: entries are never copied
};

// Reads the entry at `position`, applying the entry-name rules between the
// name and the data bounds, and advances `position` past it.
PackageEntry read_next_entry(std::string_view image, std::uint64_t& position);

}  // namespace tessarwick
