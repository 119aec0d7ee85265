// Builds small PE32+ images for the tests: DOS header, PE headers and
// sections laid out the way a linker does, with the resource section made
// from a resource list. Tests break single fields at the offsets below.
#pragma once

#include "pe/launcher_marker.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/resource_tree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::test {

inline constexpr std::size_t kPeOffset = 0x40;
inline constexpr std::size_t kFileHeader = kPeOffset + 4;
inline constexpr std::size_t kOptionalHeader = kPeOffset + 24;
inline constexpr std::size_t kSectionTable = kOptionalHeader + 0xF0;
inline constexpr std::uint32_t kSectionAlignment = 0x1000;
inline constexpr std::uint32_t kFileAlignment = 0x200;
inline constexpr std::uint32_t kHeadersSize = 0x200;

struct SyntheticSection {
    std::string name;
    std::string data;  // unused for the resource section
    std::uint32_t characteristics = 0x40000040;
};

struct SyntheticPe {
    std::vector<SyntheticSection> sections = {{".text", std::string(0x300, '\xC3'), 0x60000020}};
    std::optional<std::size_t> resource_section;  // index into sections
    std::vector<pe::Resource> resources;
    std::string raw_resources;  // when set, the resource section's bytes instead

    // A code section, then a resource section holding `resources`, then,
    // with `after`, a relocation section the resources cannot grow into.
    static SyntheticPe with_resources(std::vector<pe::Resource> resources, bool after) {
        SyntheticPe pe;
        pe.sections.push_back({".rsrc", {}});
        pe.resource_section = 1;
        pe.resources = std::move(resources);
        if (after) pe.sections.push_back({".reloc", std::string(0x40, 'R'), 0x42000040});
        return pe;
    }

    std::string build() const {
        std::string out(kHeadersSize, '\0');
        out[0] = 'M';
        out[1] = 'Z';
        pe::store_le(out, 0x3C, kPeOffset, 4);
        out.replace(kPeOffset, 4, std::string("PE\0\0", 4));
        pe::store_le(out, kFileHeader, 0x8664, 2);
        pe::store_le(out, kFileHeader + 2, sections.size(), 2);
        pe::store_le(out, kFileHeader + 16, 0xF0, 2);
        pe::store_le(out, kFileHeader + 18, 0x22, 2);
        pe::store_le(out, kOptionalHeader, 0x20B, 2);
        pe::store_le(out, kOptionalHeader + 16, 0x1000, 4);  // entry point
        pe::store_le(out, kOptionalHeader + 24, 0x140000000, 8);
        pe::store_le(out, kOptionalHeader + 32, kSectionAlignment, 4);
        pe::store_le(out, kOptionalHeader + 36, kFileAlignment, 4);
        pe::store_le(out, kOptionalHeader + 60, kHeadersSize, 4);
        pe::store_le(out, kOptionalHeader + 68, 2, 2);  // GUI subsystem
        pe::store_le(out, kOptionalHeader + 108, 16, 4);

        std::uint64_t address = kSectionAlignment;
        std::uint64_t initialized = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            std::string data = sections[i].data;
            if (resource_section == i) {
                data = raw_resources.empty()
                           ? pe::encode_resource_section(resources, static_cast<std::uint32_t>(address))
                           : raw_resources;
                pe::store_le(out, kOptionalHeader + 112 + 8 * 2, address, 4);
                pe::store_le(out, kOptionalHeader + 112 + 8 * 2 + 4, data.size(), 4);
            }
            const std::size_t header = kSectionTable + 40 * i;
            const std::uint64_t raw_size = pe::align_up(data.size(), kFileAlignment);
            out.replace(header, sections[i].name.size(), sections[i].name);
            pe::store_le(out, header + 8, data.size(), 4);
            pe::store_le(out, header + 12, address, 4);
            pe::store_le(out, header + 16, raw_size, 4);
            pe::store_le(out, header + 20, out.size(), 4);
            pe::store_le(out, header + 36, sections[i].characteristics, 4);
            initialized += raw_size;
            data.resize(raw_size, '\0');
            out += data;
            address = pe::align_up(address + raw_size, kSectionAlignment);
        }
        pe::store_le(out, kOptionalHeader + 8, initialized, 4);
        pe::store_le(out, kOptionalHeader + 56, address, 4);
        return out;
    }
};

// A program the checks take for a Windows executable, `tag` after its image.
inline std::string windows_program(std::string_view tag = {}) {
    return SyntheticPe{}.build() + std::string(tag);
}

// The launcher version the synthetic stubs carry in their marker.
inline constexpr const char* kStubVersion = "9.8.7";

// A launcher stub as build requires one: code, and resources holding the
// launcher marker.
inline std::string launcher_stub() {
    return SyntheticPe::with_resources({pe::launcher_marker_resource(kStubVersion)}, false).build();
}

// `file` signed as signing tools do it: zeros up to an 8-byte boundary,
// then a certificate table of one WIN_CERTIFICATE (PKCS#7 signed data)
// whose signature is `certificate_size` filler bytes, pointed at by the
// security directory, with the checksum made anew.
inline std::string signed_copy(std::string file, std::size_t certificate_size = 0x5F8) {
    const std::size_t optional_header = pe::load_u32(file, 0x3C) + 24;  // any image, the real stub too
    file.resize(pe::align_up(file.size(), 8), '\0');
    const std::uint64_t offset = file.size();
    const std::uint64_t length = 8 + certificate_size;
    pe::append_le(file, length, 4);
    pe::append_le(file, 0x0200, 2);
    pe::append_le(file, 0x0002, 2);
    file += std::string(certificate_size, '\x30');
    file.resize(pe::align_up(file.size(), 8), '\0');
    pe::store_le(file, optional_header + 112 + 8 * 4, offset, 4);
    pe::store_le(file, optional_header + 112 + 8 * 4 + 4, file.size() - offset, 4);
    pe::store_le(file, optional_header + 64, pe::pe_checksum(file, optional_header + 64), 4);
    return file;
}

}  // namespace tessarwick::test
