/*
** Routes are copied, never interpreted: a port need not be a number and a
** disabled route is written like any other. Malformed entries are left out
** without a message.
*/
#include "config/route_sections.h"

#include "config/metadata_keys.h"

namespace tessarwick {
namespace {

constexpr std::string_view kFieldKeys[] = {"service_id=", "protocol=", "node_port=", "server_port=", "enabled="};

}  // namespace

std::vector<std::string_view> split_route_fields(std::string_view value) {
    std::vector<std::string_view> fields;
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        fields.push_back(value.substr(0, comma));
        value.remove_prefix(comma == std::string_view::npos ? value.size() : comma + 1);
    }
    return fields;
}

void append_route_sections(std::string& out, const Metadata& metadata) {
    for (auto entry = metadata.lower_bound(kRoutePrefix); entry != metadata.end(); ++entry) {
        const std::string_view key = entry->first;
        if (key.substr(0, kRoutePrefix.size()) != kRoutePrefix) break;

        const std::string_view name = key.substr(kRoutePrefix.size());
        const std::vector<std::string_view> fields = split_route_fields(entry->second);
        if (name.empty() || fields.size() != std::size(kFieldKeys)) continue;

        out.append("\n[route:").append(name).append("]\n");
        for (std::size_t i = 0; i < fields.size(); ++i) out.append(kFieldKeys[i]).append(fields[i]).append("\n");
    }
}

}  // namespace tessarwick
