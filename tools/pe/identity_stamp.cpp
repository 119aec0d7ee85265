/*
** The stub's resources are read, its version and (with an icon) its icon
** resources are swapped for the client's, and the resource section is
** rebuilt around the result.
*/
#include "pe/identity_stamp.h"

#include "pe/pe_image.h"
#include "pe/resource_section.h"
#include "pe/resource_tree.h"

#include <algorithm>

namespace tessarwick::pe {
namespace {

constexpr std::uint32_t kVersionResourceNumber = 1;

void remove_type(std::vector<Resource>& resources, std::uint32_t type) {
    const ResourceId id = resource_number(type);
    resources.erase(std::remove_if(resources.begin(), resources.end(),
                                   [&](const Resource& resource) { return resource.type == id; }),
                    resources.end());
}

// The icon keeps the name and language of the stub's first icon group, so
// code that loads the icon by that name still finds it.
void replace_icon(std::vector<Resource>& resources, const IconFile& icon) {
    Resource group{resource_number(kResourceGroupIcon), resource_number(1), kVersionLanguage, 0,
                   encode_icon_group(icon, 1)};
    const auto old_group = std::find_if(resources.begin(), resources.end(), [](const Resource& resource) {
        return resource.type == resource_number(kResourceGroupIcon);
    });
    if (old_group != resources.end()) {
        group.name = old_group->name;
        group.language = old_group->language;
    }
    remove_type(resources, kResourceGroupIcon);
    remove_type(resources, kResourceIcon);
    std::uint32_t number = 1;
    for (const IconImage& image : icon.images) {
        resources.push_back({resource_number(kResourceIcon), resource_number(number++), group.language, 0, image.data});
    }
    resources.push_back(std::move(group));
}

}  // namespace

std::string stamp_identity(std::string_view pe_image, const VersionInfo& version, const IconFile* icon) {
    const PeImage image = parse_pe_image(pe_image);
    std::vector<Resource> resources = read_resources(pe_image, image);
    remove_type(resources, kResourceVersion);
    resources.push_back({resource_number(kResourceVersion), resource_number(kVersionResourceNumber), kVersionLanguage,
                         0, encode_version_info(version)});
    if (icon) replace_icon(resources, *icon);
    return replace_resources(pe_image, image, resources);
}

ImageIdentity read_identity(std::string_view pe_image) {
    const PeImage image = parse_pe_image(pe_image);
    ImageIdentity identity;
    for (const Resource& resource : read_resources(pe_image, image)) {
        if (resource.type == resource_number(kResourceVersion) && !identity.version) {
            identity.version = decode_version_info(resource.data);
        }
        identity.icon_groups += resource.type == resource_number(kResourceGroupIcon) ? 1 : 0;
        identity.icon_images += resource.type == resource_number(kResourceIcon) ? 1 : 0;
    }
    return identity;
}

}  // namespace tessarwick::pe
