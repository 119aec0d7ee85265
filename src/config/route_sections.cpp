/*
** Routes are copied, never interpreted: a port need not be a number and a
** disabled route is written like any other. Malformed entries are left out
** without a message.
*/
#include "config/route_sections.h"

#include "config/metadata_keys.h"

namespace tessarwick {

std::vector<RouteEntry> route_entries(const Metadata& metadata) {
    std::vector<RouteEntry> entries;
    // The keys are sorted, so all route keys lie together from this position and the first other
    // key ends the scan.
    for (auto entry = metadata.lower_bound(kRoutePrefix); entry != metadata.end(); ++entry) {
        const std::string_view key = entry->first;
        if (!is_route_key(key)) break;
        entries.push_back({key, key.substr(kRoutePrefix.size()), entry->second});
    }
    return entries;
}

std::vector<std::string_view> split_route_fields(std::string_view value) {
    std::vector<std::string_view> fields;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        fields.push_back(value.substr(0, comma));
        // Nothing is left after a trailing comma, so "a,b," gives two fields, while "a,,b" gives
        // three with an empty one in the middle. An empty value gives none.
        value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    }
    return fields;
}

std::string route_section_header(std::string_view name) {
    return "[route:" + std::string(name) + "]";
}

bool route_section_written(const RouteEntry& entry) {
    // Empty fields count: "a,b,,," has five and is written, but "a,b,," has four and is not.
    return !entry.name.empty() && split_route_fields(entry.value).size() == kRouteFieldCount;
}

void append_route_sections(std::string& out, const Metadata& metadata) {
    for (const RouteEntry& entry : route_entries(metadata)) {
        if (!route_section_written(entry)) continue;
        out.append("\n").append(route_section_header(entry.name)).append("\n");
        const std::vector<std::string_view> fields = split_route_fields(entry.value);
        // The check above guarantees exactly kRouteFieldCount fields, which keeps the index in
        // range.
        for (std::size_t i = 0; i < kRouteFieldCount; ++i) {
            out.append(kRouteFields[i]).append("=").append(fields[i]).append("\n");
        }
    }
}

}  // namespace tessarwick
