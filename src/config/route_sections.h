/*
** Route sections of client.generated.ini, one per "route.<name>" metadata
** entry, for the proxy agent.
*/
#pragma once

#include "package/metadata.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessarwick {

// Comma-separated fields; a trailing comma only ends the last field.
std::vector<std::string_view> split_route_fields(std::string_view value);

// Appends "\n[route:<name>]" and its five field lines for every route entry
// with a non-empty name and exactly five fields, in byte order of the keys.
void append_route_sections(std::string& out, const Metadata& metadata);

}  // namespace tessarwick
