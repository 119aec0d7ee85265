/*
** Encoders for the parts of a package, in the layout the launcher reads,
** and where an existing package is found.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessarwick::client {

void append_u32(std::string& out, std::uint32_t value);
void append_u64(std::string& out, std::uint64_t value);

// Header magic, version, file count and metadata length (24 bytes).
std::string encode_header(std::uint32_t file_count, std::uint64_t metadata_length);

// Name length, data length and name: everything of an entry but its data.
std::string encode_entry_head(std::string_view name, std::uint64_t data_length);

// The 32-byte trailer; the reserved field is written as zero.
std::string encode_trailer(std::uint64_t package_offset, std::uint64_t package_length);

// The package_offset field of the trailer that ends `file`.
std::uint64_t trailer_package_offset(std::string_view file);

}  // namespace tessarwick::client
