/*
** The per-run workspace under the user's temporary folder.
*/
#pragma once

#include "package/metadata.h"

#include <filesystem>

namespace tessarwick {

// Creates <temp>\Tessarwick\<run folder> with every missing parent (an
// existing folder is reused as it is) and returns its path.
std::filesystem::path temp_root(const Metadata& metadata);

}  // namespace tessarwick
