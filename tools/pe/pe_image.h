/*
** The headers of a 64-bit (PE32+) Windows image: where its sections and
** data directories lie, and the fields an edit has to keep consistent.
*/
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

// Field offsets inside the optional header and inside a section header.
inline constexpr std::size_t kOptSizeOfInitializedData = 8;
inline constexpr std::size_t kOptEntryPoint = 16;
inline constexpr std::size_t kOptSizeOfImage = 56;
inline constexpr std::size_t kOptCheckSum = 64;
inline constexpr std::size_t kOptDataDirectories = 112;
inline constexpr std::size_t kSectionHeaderSize = 40;
inline constexpr std::size_t kSecVirtualSize = 8;
inline constexpr std::size_t kSecVirtualAddress = 12;
inline constexpr std::size_t kSecRawSize = 16;
inline constexpr std::size_t kSecRawPointer = 20;
inline constexpr std::size_t kSecCharacteristics = 36;

inline constexpr unsigned kDirResources = 2;
inline constexpr unsigned kDirSecurity = 4;  // a file offset, not an address

struct PeSection {
    std::size_t header_offset = 0;  // of its entry in the section table
    std::string name;               // up to 8 bytes, trailing NULs dropped
    std::uint32_t virtual_size = 0;
    std::uint32_t virtual_address = 0;
    std::uint32_t raw_size = 0;
    std::uint32_t raw_pointer = 0;
    std::uint32_t characteristics = 0;
};

struct PeDataDirectory {
    std::uint32_t address = 0;
    std::uint32_t size = 0;
};

struct PeImage {
    std::size_t file_header = 0;       // file offsets of the COFF header,
    std::size_t optional_header = 0;   // the optional header
    std::size_t section_table = 0;     // and the section table
    std::uint32_t section_alignment = 0;
    std::uint32_t file_alignment = 0;
    std::uint32_t size_of_headers = 0;
    std::uint32_t size_of_image = 0;
    std::uint32_t entry_point = 0;  // an address
    std::vector<PeDataDirectory> directories;  // as many as the header declares, at most 16
    std::vector<PeSection> sections;           // in ascending address order
    std::uint64_t image_end = 0;  // end of the headers and of all section data; more is overlay
};

// Throws platform::Failure "not a valid PE image: <reason>" when the
// headers are malformed, point outside `bytes`, or the image is not PE32+.
PeImage parse_pe_image(std::string_view bytes);

// Throws std::runtime_error "not a valid PE image: <reason>" when Windows
// would refuse to load the image for its layout: SizeOfImage smaller than
// the headers and sections, headers that run into the first section, a
// section at an address that is not a multiple of the section alignment,
// an entry point outside the image. parse_pe_image reads such an image; a
// program to be run must pass this too.
void refuse_unloadable_layout(const PeImage& image);

// The directory at `index`, or an empty one when the header has none there.
PeDataDirectory data_directory(const PeImage& image, unsigned index);

// File offset of `length` bytes at address `rva`, when they lie inside one
// section's file data (a section of no file data holds none, not even an
// empty range). Logarithmic in the number of sections.
std::optional<std::uint64_t> file_offset_of(const PeImage& image, std::uint32_t rva, std::uint32_t length);

// A number for messages: "0x" and lower-case hex digits, "0x7ffffff0".
std::string hex_number(std::uint64_t value);

// The section's name for messages, in double quotes, with any byte outside
// printable ASCII as \xNN.
std::string section_label(const PeSection& section);

}  // namespace tessarwick::pe
