/*
** Where the new resource section goes. Sections cannot move in the address
** space (code refers to them by address), so the old resource section is
** only resized when nothing follows it; otherwise the new tree is written
** over the old one when it fits, and else appended as a new last section,
** with the old section kept (its address range must stay) but cleared so
** that the stub's former identity does not linger in the file.
*/
#include "pe/resource_section.h"

#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::pe {
namespace {

constexpr std::uint32_t kInitializedReadableData = 0x40000040;
constexpr std::uint64_t kAddressLimit = 0x100000000;
constexpr std::size_t kMostSections = 0xFFFF;  // the count is a 16-bit field

void refuse_extra_bytes(std::string_view bytes, const PeImage& image) {
    if (data_directory(image, kDirSecurity).size != 0) {
        throw platform::Failure(Text::image_signed);
    }
    if (bytes.size() > image.image_end) {
        throw platform::Failure(Text::image_followed, {std::to_string(bytes.size() - image.image_end)});
    }
}

const char* const kDirectoryNames[16] = {
    "export", "import", "resource", "exception", "certificate", "base relocation", "debug", "architecture",
    "global pointer", "TLS", "load configuration", "bound import", "import address table", "delay import",
    "CLR runtime", "reserved"};

platform::Failure unsafe_layout(platform::Message reason) {
    return platform::Failure(Text::unsafe_layout, {std::move(reason)});
}

// A directory at address 0 is absent, whatever its size says.
bool present(const PeDataDirectory& directory) {
    return directory.address != 0 && directory.size != 0;
}

bool overlaps(const PeDataDirectory& directory, const PeSection& section) {
    const std::uint64_t start = section.virtual_address;
    const std::uint64_t end = start + std::max(section.virtual_size, section.raw_size);
    return present(directory) && directory.address < end && std::uint64_t{directory.address} + directory.size > start;
}

void refuse_shared_file_data(const PeImage& image) {
    std::vector<const PeSection*> by_offset;
    for (const PeSection& section : image.sections) {
        if (section.raw_size != 0) by_offset.push_back(&section);
    }
    std::sort(by_offset.begin(), by_offset.end(),
              [](const PeSection* a, const PeSection* b) { return a->raw_pointer < b->raw_pointer; });
    std::uint64_t end = image.size_of_headers;
    const PeSection* previous = nullptr;
    for (const PeSection* section : by_offset) {
        if (section->raw_pointer < end) {
            throw unsafe_layout(previous
                                    ? platform::Message(Text::section_overlaps_section,
                                                        {section_label(*section), section_label(*previous)})
                                    : platform::Message(Text::section_overlaps_headers, {section_label(*section)}));
        }
        end = std::uint64_t{section->raw_pointer} + section->raw_size;
        previous = section;
    }
}

// A directory past the image would claim the bytes of a section appended
// for the resources, and of every one appended after it.
void refuse_directories_past_the_image(const PeImage& image) {
    for (unsigned d = 0; d < image.directories.size(); ++d) {
        const PeDataDirectory& directory = image.directories[d];
        if (d == kDirResources || d == kDirSecurity || !present(directory)) continue;
        if (std::uint64_t{directory.address} + directory.size > image.size_of_image) {
            throw unsafe_layout(platform::Message(Text::directory_past_image, {kDirectoryNames[d]}));
        }
    }
}

// The section that holds the resource tree and nothing else the headers
// point at, when there is one: only such a section may be overwritten.
std::optional<std::size_t> own_resource_section(const PeImage& image) {
    const PeDataDirectory resources = data_directory(image, kDirResources);
    for (std::size_t i = 0; i < image.sections.size(); ++i) {
        const PeSection& section = image.sections[i];
        if (resources.address == 0 || section.virtual_address != resources.address || section.raw_size == 0) continue;
        for (unsigned d = 0; d < image.directories.size(); ++d) {
            if (d != kDirResources && d != kDirSecurity && overlaps(image.directories[d], section)) return std::nullopt;
        }
        return i;
    }
    return std::nullopt;
}

bool is_last(const PeImage& image, std::size_t index) {
    const PeSection& section = image.sections[index];
    return index + 1 == image.sections.size() && std::uint64_t{section.raw_pointer} + section.raw_size == image.image_end;
}

void add_to_field(std::string& out, std::uint64_t at, std::uint32_t added, std::uint32_t removed) {
    store_le(out, at, load_u32(out, at) + added - removed, 4);
}

void set_size_of_image(std::string& out, const PeImage& image, std::uint64_t section_end) {
    const std::uint64_t size = align_up(section_end, image.section_alignment);
    if (size >= kAddressLimit) throw platform::Failure(Text::resources_too_large);
    store_le(out, image.optional_header + kOptSizeOfImage, size, 4);
}

// Writes `content` at `offset`, padded with zeros to `raw_size` bytes; the
// file ends there when `at_end`.
void place(std::string& out, std::uint64_t offset, const std::string& content, std::uint64_t raw_size, bool at_end) {
    if (at_end) out.resize(offset + raw_size, '\0');
    out.replace(offset, content.size(), content);
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(offset + content.size()),
              out.begin() + static_cast<std::ptrdiff_t>(offset + raw_size), '\0');
}

std::uint32_t resize_last(std::string& out, const PeImage& image, const PeSection& section,
                          const std::vector<Resource>& resources) {
    const std::string content = encode_resource_section(resources, section.virtual_address);
    const std::uint64_t raw_size = align_up(content.size(), image.file_alignment);
    out.resize(section.raw_pointer);
    place(out, section.raw_pointer, content, raw_size, true);
    store_le(out, section.header_offset + kSecVirtualSize, content.size(), 4);
    store_le(out, section.header_offset + kSecRawSize, raw_size, 4);
    set_size_of_image(out, image, section.virtual_address + content.size());
    add_to_field(out, image.optional_header + kOptSizeOfInitializedData, static_cast<std::uint32_t>(raw_size),
                 section.raw_size);
    return static_cast<std::uint32_t>(content.size());
}

bool fits_in_place(const PeImage& image, std::size_t index, std::uint64_t size) {
    const PeSection& section = image.sections[index];
    const std::uint64_t room = index + 1 < image.sections.size()
                                   ? image.sections[index + 1].virtual_address - section.virtual_address
                                   : kAddressLimit - section.virtual_address;
    return size <= section.raw_size && size <= room;
}

// The virtual size only grows: a smaller one would leave a gap before the
// next section, which the loader rejects. A last section that grows takes
// SizeOfImage with it.
std::uint32_t overwrite(std::string& out, const PeImage& image, const PeSection& section,
                        const std::vector<Resource>& resources) {
    const std::string content = encode_resource_section(resources, section.virtual_address);
    place(out, section.raw_pointer, content, section.raw_size, false);
    const std::uint64_t virtual_size = std::max<std::uint64_t>(section.virtual_size, content.size());
    store_le(out, section.header_offset + kSecVirtualSize, virtual_size, 4);
    if (section.virtual_address + virtual_size > image.size_of_image) {
        set_size_of_image(out, image, section.virtual_address + virtual_size);
    }
    return static_cast<std::uint32_t>(content.size());
}

std::size_t free_header_slot(std::string_view bytes, const PeImage& image) {
    if (image.sections.size() >= kMostSections) {
        throw platform::Failure(Text::sections_full, {std::to_string(image.sections.size())});
    }
    const std::uint64_t slot = image.section_table + kSectionHeaderSize * image.sections.size();
    std::uint64_t limit = image.size_of_headers;
    for (const PeSection& section : image.sections) {
        if (section.raw_size != 0) limit = std::min<std::uint64_t>(limit, section.raw_pointer);
    }
    if (!fits(limit, slot, kSectionHeaderSize) ||
        bytes.substr(slot, kSectionHeaderSize).find_first_not_of('\0') != std::string_view::npos) {
        throw platform::Failure(Text::no_room_for_section);
    }
    return slot;
}

// The new section after every other one, in the file and in memory, and
// after the headers, which are mapped at the image's start (at address 0
// its resource directory would also read as absent). A section of no size
// still holds its address.
std::pair<std::uint32_t, std::uint32_t> append_section(std::string& out, const PeImage& image,
                                                       const std::vector<Resource>& resources) {
    const std::size_t slot = free_header_slot(out, image);
    std::uint64_t end = std::max(image.size_of_image, image.size_of_headers);
    for (const PeSection& section : image.sections) {
        end = std::max<std::uint64_t>(end, std::uint64_t{section.virtual_address} +
                                               std::max({section.virtual_size, section.raw_size, 1u}));
    }
    const std::uint64_t address = align_up(end, image.section_alignment);
    if (address >= kAddressLimit) throw platform::Failure(Text::no_address_space);
    const std::string content = encode_resource_section(resources, static_cast<std::uint32_t>(address));
    const std::uint64_t offset = align_up(image.image_end, image.file_alignment);
    const std::uint64_t raw_size = align_up(content.size(), image.file_alignment);
    if (offset + raw_size >= kAddressLimit) throw platform::Failure(Text::image_past_4gib);
    place(out, offset, content, raw_size, true);

    out.replace(slot, 8, std::string(".rsrc\0\0\0", 8));
    store_le(out, slot + kSecVirtualSize, content.size(), 4);
    store_le(out, slot + kSecVirtualAddress, address, 4);
    store_le(out, slot + kSecRawSize, raw_size, 4);
    store_le(out, slot + kSecRawPointer, offset, 4);
    store_le(out, slot + kSecCharacteristics, kInitializedReadableData, 4);
    store_le(out, image.file_header + 2, image.sections.size() + 1, 2);
    set_size_of_image(out, image, address + content.size());
    add_to_field(out, image.optional_header + kOptSizeOfInitializedData, static_cast<std::uint32_t>(raw_size), 0);
    return {static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(content.size())};
}

}  // namespace

// The edit rewrites the headers and the resource section's file data in
// place, and may cut the file at that data or append after the image: each
// of those bytes must belong to nothing else. An image Windows will not
// load is no launcher either, and its edit would keep the fault.
void refuse_unsafe_layout(const PeImage& image) {
    refuse_shared_file_data(image);
    refuse_directories_past_the_image(image);
    refuse_unloadable_layout(image);
}

std::string replace_resources(std::string_view bytes, const PeImage& image, const std::vector<Resource>& resources) {
    refuse_extra_bytes(bytes, image);
    if (image.directories.size() <= kDirResources) {
        throw platform::Failure(Text::invalid_image, {Text::image_no_resource_entry});
    }
    refuse_unsafe_layout(image);
    std::string out(bytes);
    const std::optional<std::size_t> own = own_resource_section(image);
    const std::uint64_t size = resource_section_size(resources);
    PeDataDirectory placed;
    if (own && is_last(image, *own)) {
        placed = {image.sections[*own].virtual_address, resize_last(out, image, image.sections[*own], resources)};
    } else if (own && fits_in_place(image, *own, size)) {
        placed = {image.sections[*own].virtual_address, overwrite(out, image, image.sections[*own], resources)};
    } else {
        if (own) place(out, image.sections[*own].raw_pointer, {}, image.sections[*own].raw_size, false);
        const auto [address, length] = append_section(out, image, resources);
        placed = {address, length};
    }
    const std::uint64_t directory = image.optional_header + kOptDataDirectories + 8 * kDirResources;
    store_le(out, directory, placed.address, 4);
    store_le(out, directory + 4, placed.size, 4);
    const std::uint64_t checksum = image.optional_header + kOptCheckSum;
    store_le(out, checksum, pe_checksum(out, checksum), 4);
    return out;
}

}  // namespace tessarwick::pe
