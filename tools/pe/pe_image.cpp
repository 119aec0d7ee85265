/*
** Reading the PE headers of an untrusted file. Every region is checked
** against the file before it is read, and the section table is only sized
** after it has been found to fit, so no field of the file drives a read or
** an allocation beyond the file.
*/
#include "pe/pe_image.h"

#include "pe/le_bytes.h"
#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <algorithm>
#include <iterator>

namespace tessarwick::pe {
namespace {

// Turns the headers of a PE32+ file into a PeImage and answers questions about it. parse_pe_image
// finds the optional header, reads its fields, then reads the section table; the order matters,
// because each step relies on offsets and sizes the one before has stored and checked.
// read_sections leaves the sections in strictly ascending address order, which file_offset_of
// needs for its binary search. refuse_unloadable_layout is a separate, stricter check that parsing
// does not run, so a caller that needs it calls it on the parsed image.
constexpr std::size_t kDosHeaderSize = 64;
constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kCoffHeaderSize = 24;  // "PE\0\0" and the COFF file header
constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint32_t kMaxDirectories = 16;
constexpr std::uint32_t kMaxFileAlignment = 0x10000;  // the format's limit; it bounds padding we add

// Builds the failure and leaves the throw to the caller, so control flow stays visible at each
// check.
platform::Failure invalid(Text reason, std::initializer_list<platform::MessagePart> parts = {}) {
    return platform::Failure(Text::invalid_image, {platform::Message(reason, parts)});
}

// 0x1000 & 0xFFF is 0, while 0x1800 & 0x17FF leaves 0x1000. Zero would pass the mask test too, so
// it is ruled out first.
bool is_power_of_two(std::uint32_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

// The extent of a section in the address space: its virtual size, or its
// file size when the virtual size is left as zero.
std::uint64_t virtual_extent(const PeSection& section) {
    return section.virtual_size != 0 ? section.virtual_size : section.raw_size;
}

std::size_t find_optional_header(std::string_view bytes) {
    if (bytes.size() < kDosHeaderSize) {
        throw invalid(Text::image_too_short, {std::to_string(bytes.size())});
    }
    if (bytes.substr(0, 2) != "MZ") throw invalid(Text::image_no_mz);
    const std::uint32_t pe_offset = load_u32(bytes, kPeOffsetField);
    // Covers the signature and the whole COFF header, so parse_pe_image can load the section count
    // and optional header size without a check of its own.
    if (!fits(bytes.size(), pe_offset, kCoffHeaderSize)) {
        throw invalid(Text::image_pe_offset_outside, {hex_number(pe_offset)});
    }
    // The explicit length keeps the two zero bytes; a view made from the bare literal would stop
    // after "PE" and never equal four bytes.
    if (bytes.substr(pe_offset, 4) != std::string_view("PE\0\0", 4)) {
        throw invalid(Text::image_no_pe_signature, {hex_number(pe_offset)});
    }
    // With a PE offset of 0x80 this gives 0x98, and parse_pe_image steps back 20 bytes to the COFF
    // fields at 0x84.
    return pe_offset + kCoffHeaderSize;
}

void read_optional_header(std::string_view bytes, PeImage& image, std::uint16_t optional_size) {
    const std::size_t optional = image.optional_header;
    // Two bytes are enough for the magic, which is judged before the full size so that a 32-bit
    // image is reported as such and not as a header that is too small.
    if (!fits(bytes.size(), optional, optional_size) || optional_size < 2) {
        throw invalid(Text::image_optional_past_end);
    }
    const std::uint16_t magic = load_u16(bytes, optional);
    if (magic == kMagicPe32) throw invalid(Text::image_pe32);
    if (magic != kMagicPe32Plus) throw invalid(Text::image_unknown_magic, {hex_number(magic)});
    if (optional_size < kOptDataDirectories) throw invalid(Text::image_optional_too_small);

    const std::uint32_t declared = load_u32(bytes, optional + kOptDataDirectories - 4);
    // A larger declared count is cut to 16, not refused; a smaller one leaves a shorter vector,
    // which data_directory allows for.
    const std::uint32_t count = std::min(declared, kMaxDirectories);
    if (kOptDataDirectories + std::uint64_t{8} * count > optional_size) {
        throw invalid(Text::image_directories_past_optional);
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = optional + kOptDataDirectories + 8 * i;
        image.directories.push_back({load_u32(bytes, at), load_u32(bytes, at + 4)});
    }

    image.section_alignment = load_u32(bytes, optional + 32);
    image.file_alignment = load_u32(bytes, optional + 36);
    image.size_of_image = load_u32(bytes, optional + kOptSizeOfImage);
    image.entry_point = load_u32(bytes, optional + kOptEntryPoint);
    image.size_of_headers = load_u32(bytes, optional + 60);
    // Zero is refused here as well, so the modulo in refuse_unloadable_layout cannot divide by
    // zero.
    if (!is_power_of_two(image.section_alignment) || !is_power_of_two(image.file_alignment) ||
        image.file_alignment > image.section_alignment || image.file_alignment > kMaxFileAlignment) {
        throw invalid(Text::image_bad_alignment,
                      {hex_number(image.section_alignment), hex_number(image.file_alignment)});
    }
    // read_sections checks the section table against size_of_headers alone; this bound is what
    // keeps that table inside the file too.
    if (image.size_of_headers > bytes.size()) throw invalid(Text::image_headers_past_end);
}

PeSection read_section(std::string_view bytes, std::size_t at) {
    PeSection section;
    section.header_offset = at;
    section.name = std::string(bytes.substr(at, 8));
    // A name of eight characters has no terminator; find then returns the end and nothing is
    // erased.
    section.name.erase(std::find(section.name.begin(), section.name.end(), '\0'), section.name.end());
    section.virtual_size = load_u32(bytes, at + kSecVirtualSize);
    section.virtual_address = load_u32(bytes, at + kSecVirtualAddress);
    section.raw_size = load_u32(bytes, at + kSecRawSize);
    section.raw_pointer = load_u32(bytes, at + kSecRawPointer);
    section.characteristics = load_u32(bytes, at + kSecCharacteristics);
    return section;
}

void read_sections(std::string_view bytes, PeImage& image, std::uint16_t count) {
    if (!fits(image.size_of_headers, image.section_table, std::uint64_t{kSectionHeaderSize} * count)) {
        throw invalid(Text::image_section_table_past_headers);
    }
    // An image whose sections have no file data ends with its headers. Otherwise the furthest raw
    // end wins, since file order need not follow address order.
    image.image_end = image.size_of_headers;
    std::uint64_t previous_end = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        PeSection section = read_section(bytes, image.section_table + kSectionHeaderSize * i);
        // A section without file data may hold any raw pointer, so it is not checked.
        if (section.raw_size != 0 && !fits(bytes.size(), section.raw_pointer, section.raw_size)) {
            throw invalid(Text::image_section_past_end, {section_label(section)});
        }
        // The second test catches a section of zero extent: after an empty one at 0x1000,
        // previous_end is also 0x1000, and another section at 0x1000 would pass the first test.
        if (section.virtual_address < previous_end ||
            (i != 0 && section.virtual_address == image.sections.back().virtual_address)) {
            throw invalid(Text::image_sections_overlap);
        }
        // Added in 64 bits: 0xFFFFF000 plus 0x2000 would wrap to 0x1000 in 32 bits and hide an
        // overlap.
        previous_end = std::uint64_t{section.virtual_address} + virtual_extent(section);
        if (section.raw_size != 0) {
            image.image_end = std::max<std::uint64_t>(image.image_end, std::uint64_t{section.raw_pointer} + section.raw_size);
        }
        image.sections.push_back(std::move(section));
    }
}

}  // namespace

PeImage parse_pe_image(std::string_view bytes) {
    PeImage image;
    image.optional_header = find_optional_header(bytes);
    image.file_header = image.optional_header - 20;
    const std::uint16_t section_count = load_u16(bytes, image.file_header + 2);
    const std::uint16_t optional_size = load_u16(bytes, image.file_header + 16);
    read_optional_header(bytes, image, optional_size);
    image.section_table = image.optional_header + optional_size;
    read_sections(bytes, image, section_count);
    return image;
}

// The loader maps the headers and then each section at its address, in a
// range of SizeOfImage bytes, and starts the program at its entry point.
void refuse_unloadable_layout(const PeImage& image) {
    std::uint64_t end = image.size_of_headers;
    for (const PeSection& section : image.sections) {
        if (section.virtual_address % image.section_alignment != 0) {
            throw invalid(Text::section_misaligned, {section_label(section), hex_number(section.virtual_address),
                                                     hex_number(image.section_alignment)});
        }
        end = std::max(end, std::uint64_t{section.virtual_address} + virtual_extent(section));
    }
    // The first section has the lowest address, so comparing the headers with it alone is enough.
    if (!image.sections.empty() && image.size_of_headers > image.sections.front().virtual_address) {
        throw invalid(Text::headers_into_section,
                      {hex_number(image.size_of_headers), section_label(image.sections.front()),
                       hex_number(image.sections.front().virtual_address)});
    }
    if (image.size_of_image < end) {
        throw invalid(Text::image_size_too_small, {hex_number(image.size_of_image), hex_number(end)});
    }
    if (image.entry_point >= image.size_of_image) {
        throw invalid(Text::entry_point_outside, {hex_number(image.entry_point), hex_number(image.size_of_image)});
    }
}

// An index past the stored entries gives a default entry, so callers need not know how many the
// file declared.
PeDataDirectory data_directory(const PeImage& image, unsigned index) {
    return index < image.directories.size() ? image.directories[index] : PeDataDirectory{};
}

// Gives none for an address in the headers, and for a range that runs from one section into the
// next.
std::optional<std::uint64_t> file_offset_of(const PeImage& image, std::uint32_t rva, std::uint32_t length) {
    // The sections are in ascending address order and do not overlap: only
    // the last one starting at or below `rva` can hold it.
    const auto after = std::upper_bound(image.sections.begin(), image.sections.end(), rva,
                                        [](std::uint32_t address, const PeSection& s) { return address < s.virtual_address; });
    if (after == image.sections.begin()) return std::nullopt;
    const PeSection& section = *std::prev(after);
    if (section.raw_size == 0) return std::nullopt;  // no file data, whatever its raw pointer says
    // Only bytes both stored and mapped count. For a section at 0x2000 with virtual size 0x1800,
    // raw size 0x1000 and raw pointer 0x600, 0x10 bytes at 0x2FF0 map to 0x15F0, but 0x11 bytes
    // there give none.
    const std::uint64_t extent = std::min<std::uint64_t>(section.raw_size, virtual_extent(section));
    const std::uint64_t inside = rva - section.virtual_address;
    if (!fits(extent, inside, length)) return std::nullopt;
    return section.raw_pointer + inside;
}

std::string hex_number(std::uint64_t value) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The body runs once even for zero, giving "0x0".
    do {
        out.insert(out.begin(), digits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return "0x" + out;
}

std::string section_label(const PeSection& section) {
    static const char digits[] = "0123456789abcdef";
    std::string label = "\"";
    for (const char c : section.name) {
        // Without the unsigned cast, a byte from 0x80 up could be negative and index outside
        // digits. The byte 0x0A comes out as \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            label.push_back(c);
        } else {
            label += {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
        }
    }
    return label + "\"";
}

}  // namespace tessarwick::pe
