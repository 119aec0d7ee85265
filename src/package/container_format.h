/*
** The byte layout of the package appended to the launcher executable.
**
** The launcher's reader and the generator's writer both take every magic,
** version and width from here, so the two can never disagree.
**
**   [launcher image][header][metadata text][entry]...[trailer]
**
** header:  magic(8) header_version(u32) file_count(u32) metadata_length(u64)
** entry:   name_length(u32) data_length(u64) name data
** trailer: magic(8) trailer_version(u32) package_offset(u64)
**          package_length(u64) reserved(u32)
**
** Integers are unsigned little-endian and unaligned.
*/
#pragma once

#include <cstdint>
#include <string_view>

namespace tessarwick {

inline constexpr std::string_view kFooterMagic{"TWPKF01\0", 8};
inline constexpr std::string_view kHeaderMagic{"TWPKG01\0", 8};
inline constexpr std::uint32_t kTrailerVersion = 1;
inline constexpr std::uint32_t kHeaderVersion = 1;

inline constexpr std::uint64_t kMagicSize = 8;
inline constexpr std::uint64_t kTrailerSize = 32;
inline constexpr std::uint64_t kHeaderSize = 24;
inline constexpr std::uint64_t kEntryFixedSize = 12;

}  // namespace tessarwick
