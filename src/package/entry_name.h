/*
** The rule a package entry name must meet: a bare file name under Windows
** path rules, whatever the host's own rules are.
*/
#pragma once

#include <string_view>

namespace tessarwick {

// True when `name` is its own final path component and neither empty, "."
// nor "..". Throws the path library's conversion error first when the name
// is not well-formed UTF-8.
bool is_bare_entry_name(std::string_view name);

}  // namespace tessarwick
