/*
** A group icon resource is the .ico directory with each offset replaced by
** the number of an icon resource (14-byte entries); the images are found
** by that number, preferring the group's own language.
*/
#include "pe/image_icon.h"

#include "pe/le_bytes.h"
#include "pe/pe_texts.h"
#include "platform/failure.h"
#include "pe/resource_tree.h"

#include <algorithm>
#include <map>
#include <set>

namespace tessarwick::pe {
namespace {

constexpr std::size_t kGroupHeaderSize = 6;
constexpr std::size_t kGroupEntrySize = 14;

platform::Failure invalid(Text reason, std::initializer_list<platform::MessagePart> parts = {}) {
    return platform::Failure(Text::invalid_icon_resource, {platform::Message(reason, parts)});
}

// The icon images by number, each in the group's language where it has one.
std::map<std::uint16_t, const Resource*> icon_images(const std::vector<Resource>& resources, std::uint32_t language) {
    std::map<std::uint16_t, const Resource*> images;
    for (const Resource& resource : resources) {
        if (!(resource.type == resource_number(kResourceIcon)) || resource.name.named || resource.name.number > 0xFFFF) continue;
        const Resource*& image = images[static_cast<std::uint16_t>(resource.name.number)];
        if (!image || (resource.language == language && image->language != language)) image = &resource;
    }
    return images;
}

IconFile read_group(const std::vector<Resource>& resources, const Resource& group) {
    const std::string_view bytes = group.data;
    if (bytes.size() < kGroupHeaderSize || load_u16(bytes, 2) != 1) throw invalid(Text::group_no_header);
    const std::uint16_t count = load_u16(bytes, 4);
    if (!fits(bytes.size(), kGroupHeaderSize, kGroupEntrySize * count)) throw invalid(Text::group_cut);
    const std::map<std::uint16_t, const Resource*> images = icon_images(resources, group.language);
    std::set<std::uint16_t> named;
    IconFile icon;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = kGroupHeaderSize + kGroupEntrySize * i;
        const std::uint16_t number = load_u16(bytes, at + 12);
        const auto data = images.find(number);
        if (data == images.end()) throw invalid(Text::group_image_missing, {std::to_string(number)});
        // Each image once: a group naming one image many times would make
        // an .ico of that many copies (gigabytes from a few kilobytes).
        if (!named.insert(number).second) throw invalid(Text::group_image_twice, {std::to_string(number)});
        IconImage image = directory_image(bytes.substr(at, kGroupEntrySize));
        image.data = data->second->data;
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

}  // namespace tessarwick::pe
