// Crafts launcher images with a package appended, field by field, so a test
// can break exactly one field.
#pragma once

#include "client/building/package_layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::test {

struct RawEntry {
    std::string name;
    std::string data;
};

struct PackageImage {
    std::string stub = std::string(64, 'S');
    std::string header_magic = std::string("TWPKG01\0", 8);
    std::uint32_t header_version = 1;
    std::optional<std::uint32_t> file_count;       // default: entries.size()
    std::string metadata;
    std::optional<std::uint64_t> metadata_length;  // default: metadata.size()
    std::vector<RawEntry> entries;
    std::string after_entries;                     // bytes between the table and the trailer
    std::string footer_magic = std::string("TWPKF01\0", 8);
    std::uint32_t trailer_version = 1;
    std::optional<std::uint64_t> package_offset;   // default: stub.size()
    std::optional<std::uint64_t> package_length;   // default: the body's size
    std::uint32_t reserved = 0;

    std::string body() const {
        std::string out = header_magic;
        client::append_u32(out, header_version);
        client::append_u32(out, file_count.value_or(static_cast<std::uint32_t>(entries.size())));
        client::append_u64(out, metadata_length.value_or(metadata.size()));
        out += metadata;
        for (const RawEntry& entry : entries)
            out += client::encode_entry_head(entry.name, entry.data.size()) + entry.data;
        return out + after_entries;
    }

    std::string build() const {
        const std::string package = body();
        std::string out = stub + package + footer_magic;
        client::append_u32(out, trailer_version);
        client::append_u64(out, package_offset.value_or(stub.size()));
        client::append_u64(out, package_length.value_or(package.size()));
        client::append_u32(out, reserved);
        return out;
    }
};

// A small valid package (metadata "a=1", one entry) after `change`.
inline PackageImage with(const std::function<void(PackageImage&)>& change) {
    PackageImage image;
    image.metadata = "a=1";
    image.entries = {{"shield.exe", "MZ-shield"}};
    change(image);
    return image;
}

}  // namespace tessarwick::test
