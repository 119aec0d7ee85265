/*
** Route sections of client.generated.ini, one per "route.<name>" metadata
** entry, for the proxy agent. The route schema is here once: the tool's
** checks and the Builder's route table read entries and fields with these.
*/
#pragma once

#include "package/metadata.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick {

// The fields of a route entry's value, in order, by the names its section
// gives them.
inline constexpr std::string_view kRouteFields[] = {"service_id", "protocol", "node_port", "server_port", "enabled"};
inline constexpr std::size_t kRouteFieldCount = std::size(kRouteFields);

// One metadata entry whose key begins with kRoutePrefix.
struct RouteEntry {
    std::string_view key;
    std::string_view name;  // the key after the prefix; may be empty
    std::string_view value;
};

// Every route entry of `metadata`, in byte order of the keys; the views
// point into `metadata`.
std::vector<RouteEntry> route_entries(const Metadata& metadata);

// Comma-separated fields; a trailing comma only ends the last field.
std::vector<std::string_view> split_route_fields(std::string_view value);

// "[route:<name>]", the header of the route's section.
std::string route_section_header(std::string_view name);

// Whether the launcher writes a section for `entry`: a name that is not
// empty and exactly kRouteFieldCount fields.
bool route_section_written(const RouteEntry& entry);

// Appends "\n", the section header and its field lines for every route entry
// whose section is written, in byte order of the keys.
void append_route_sections(std::string& out, const Metadata& metadata);

}  // namespace tessarwick
