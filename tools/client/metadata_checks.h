/*
** Checks of a client's metadata against the way the launcher will read it.
** They only warn: the metadata is packaged byte for byte whatever they say.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pack {

// One line per finding, in a fixed order: the text as a whole, then its
// keys in the launcher's order, then the programs the launcher will look
// for among `entry_names`.
std::vector<std::string> check_metadata(std::string_view text, const std::vector<std::string>& entry_names);

}  // namespace tessarwick::pack
