/*
** The operator's files a build reads: the metadata, the icon and the
** programs' first bytes. Each failure names the file and the system's reason.
*/
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tessarwick::client {

// The size of an input file, refusing what is missing or not a file.
std::uint64_t input_size(const std::filesystem::path& path);

// Up to `length` bytes from `offset`; fewer where the file ends first.
std::string read_part(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length);

// The whole of an input file.
std::string read_whole(const std::filesystem::path& path);

}  // namespace tessarwick::client
