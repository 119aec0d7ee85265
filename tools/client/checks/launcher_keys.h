/*
** The metadata keys the launcher reads, as the tool's checks know them:
** the checks warn of any other and suggest the nearest of these for a
** misspelt one. Derived from the launcher's own key table.
*/
#pragma once

#include "config/metadata_keys.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tessarwick::client {

namespace launcher_keys_detail {

constexpr std::array<std::string_view, std::size(kMetadataKeys)> sorted_key_names() {
    std::array<std::string_view, std::size(kMetadataKeys)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::size_t at = i;
        for (; at > 0 && kMetadataKeys[i].name < names[at - 1]; --at) names[at] = names[at - 1];
        names[at] = kMetadataKeys[i].name;
    }
    return names;
}

}  // namespace launcher_keys_detail

// Every key the launcher reads besides the route entries, by name.
inline constexpr std::array<std::string_view, std::size(kMetadataKeys)> kLauncherKeys =
    launcher_keys_detail::sorted_key_names();

// Whether the launcher reads `key`: one of kLauncherKeys or a route entry.
constexpr bool launcher_reads(std::string_view key) {
    for (const std::string_view known : kLauncherKeys) {
        if (known == key) return true;
    }
    return is_route_key(key);
}

}  // namespace tessarwick::client
