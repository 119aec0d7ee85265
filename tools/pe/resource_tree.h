/*
** The resources of a PE image as a flat list (type, name, language, data),
** read out of the image's resource directory tree and encoded back into
** the bytes of a resource section.
*/
#pragma once

#include "package/wide_text.h"
#include "pe/pe_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

inline constexpr std::uint32_t kResourceIcon = 3;
inline constexpr std::uint32_t kResourceGroupIcon = 14;
inline constexpr std::uint32_t kResourceVersion = 16;

// A resource type or name: a number, or a UTF-16 string kept as stored.
struct ResourceId {
    bool named = false;
    std::uint32_t number = 0;
    wide_string name;
};

ResourceId resource_number(std::uint32_t number);

// The tree's order: names (by code unit) before numbers (ascending).
bool operator<(const ResourceId& a, const ResourceId& b);
bool operator==(const ResourceId& a, const ResourceId& b);

struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint32_t language = 0;
    std::uint32_t code_page = 0;
    std::string data;
};

// Every resource of `bytes`, in the tree's order; empty when the image has
// none. Throws "not a valid PE image: resource directory ..." when the tree
// is malformed, points outside the image's section data, or loops, and
// when its shared subtrees make its directories and data entries, or its
// data and names, come to more than the image's size (headers and
// sections): so what it expands to stays in proportion to the image.
std::vector<Resource> read_resources(std::string_view bytes, const PeImage& image);

// A resource section holding `resources` (each type, name and language at
// most once) for a section at address `section_rva`. Its size does not
// depend on the address. Throws when it would not fit in a PE image or a
// directory would hold more than 65535 named or numbered entries. Time and
// memory grow with the resources' size, times the log of their number.
std::string encode_resource_section(const std::vector<Resource>& resources, std::uint32_t section_rva);

// The size encode_resource_section would give, without encoding; it
// refuses the same resources.
std::uint64_t resource_section_size(const std::vector<Resource>& resources);

}  // namespace tessarwick::pe
