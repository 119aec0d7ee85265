/*
** The marker is plain ASCII without a terminator, as the resource compiler
** stores the string of an RCDATA block. Its version is checked to be a
** short version text, so whatever bytes a foreign resource of the same
** name holds never reach a report unchecked.
*/
#include "pe/launcher_marker.h"

#include "pe/version_resource.h"

#include <algorithm>

namespace tessarwick::pe {
namespace {

constexpr std::size_t kMaxVersionLength = 64;

ResourceId marker_id() {
    return {true, 0, widen_ascii(kLauncherMarkerName)};
}

bool is_version_character(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '+' ||
           c == '-';
}

std::optional<LauncherMarker> parse_marker(std::string_view text) {
    const std::string prefix = std::string(kLauncherName) + " ";
    if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
    const std::string_view version = text.substr(prefix.size());
    if (version.empty() || version.size() > kMaxVersionLength ||
        !std::all_of(version.begin(), version.end(), is_version_character)) {
        return std::nullopt;
    }
    return LauncherMarker{std::string(version)};
}

}  // namespace

std::string launcher_build(const LauncherMarker& marker) {
    return std::string(kLauncherName) + " " + marker.version;
}

std::string launcher_build_or_unknown(const std::optional<LauncherMarker>& marker) {
    return marker ? launcher_build(*marker) : "unknown (no launcher marker)";
}

Resource launcher_marker_resource(std::string_view version) {
    return {resource_number(kResourceData), marker_id(), kVersionLanguage, 0,
            launcher_build(LauncherMarker{std::string(version)})};
}

std::optional<LauncherMarker> find_launcher_marker(const std::vector<Resource>& resources) {
    const ResourceId type = resource_number(kResourceData);
    const ResourceId name = marker_id();
    for (const Resource& resource : resources) {
        if (resource.type == type && resource.name == name) return parse_marker(resource.data);
    }
    return std::nullopt;
}

std::optional<LauncherMarker> read_launcher_marker(std::string_view file) {
    return find_launcher_marker(read_resources(file, parse_pe_image(file)));
}

}  // namespace tessarwick::pe
