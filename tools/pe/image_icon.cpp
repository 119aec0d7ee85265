/*
** A group icon resource is the .ico directory with each offset replaced by
** the number of an icon resource (14-byte entries); the images are found
** by that number, preferring the group's own language.
*/
#include "pe/image_icon.h"

#include "pe/le_bytes.h"
#include "pe/resource_tree.h"

#include <algorithm>
#include <stdexcept>

namespace tessarwick::pack {
namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

std::runtime_error invalid(const std::string& reason) {
    return std::runtime_error("not a valid icon resource: " + reason);
}

const Resource* icon_image(const std::vector<Resource>& resources, std::uint16_t number, std::uint32_t language) {
    const Resource* found = nullptr;
    for (const Resource& resource : resources) {
        if (!(resource.type == resource_number(kResourceIcon)) || !(resource.name == resource_number(number))) continue;
        if (resource.language == language) return &resource;
        if (!found) found = &resource;
    }
    return found;
}

IconFile read_group(const std::vector<Resource>& resources, const Resource& group) {
    const std::string_view bytes = group.data;
    if (bytes.size() < kGroupHeaderSize || load_u16(bytes, 2) != 1) throw invalid("the group has no icon header");
    const std::uint16_t count = load_u16(bytes, 4);
    if (!fits(bytes.size(), kGroupHeaderSize, kGroupEntrySize * count)) throw invalid("the group's directory is cut short");
    IconFile icon;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kGroupHeaderSize + kGroupEntrySize * i;
        const std::uint16_t number = load_u16(bytes, at + 12);
        const Resource* data = icon_image(resources, number, group.language);
        if (!data) throw invalid("the group names icon image " + std::to_string(number) + ", which the image lacks");
        IconImage image = directory_image(bytes.substr(at, kGroupEntrySize));
        image.data = data->data;
        icon.images.push_back(std::move(image));
    }
    return icon;
}

}  // namespace

std::optional<IconFile> read_image_icon(std::string_view pe_image) {
    const std::vector<Resource> resources = read_resources(pe_image, parse_pe_image(pe_image));
    const auto group = std::find_if(resources.begin(), resources.end(), [](const Resource& resource) {
        return resource.type == resource_number(kResourceGroupIcon);
    });
    if (group == resources.end()) return std::nullopt;
    return read_group(resources, *group);
}

}  // namespace tessarwick::pack
