/*
** The client's settings: the metadata text of the package parsed into an
** ordered map, and the two ways every setting is read.
*/
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tessarwick {

// Keys and values are byte strings compared byte for byte (as unsigned
// bytes), so lookups are exact and route entries come out in byte order.
using Metadata = std::map<std::string, std::string, std::less<>>;

// Lines split on LF, one trailing CR dropped, split at the first '=' (not
// at position 0); anything else is skipped, the last duplicate wins.
Metadata parse_metadata(std::string_view text);

// The stored value when `key` is present, even when empty; else `fallback`.
std::string read_value(const Metadata& metadata, std::string_view key, std::string_view fallback);

// True for exactly "1", "true", "yes" and "on"; `fallback` for anything else.
bool parse_bool(std::string_view value, bool fallback);

}  // namespace tessarwick
