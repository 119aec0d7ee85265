/*
** The launcher executable a client is built from.
*/
#pragma once

#include "client/checks/finding.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessarwick::client {

// The bytes of the stub at `path`, ready to be stamped: the launcher
// image, which must carry the launcher marker. A stub that already carries
// a package (its last bytes are a trailer) is refused, unless
// `replace_package`: then the old package must open cleanly with the
// launcher's reader, and the bytes in front of it are returned. A signed
// stub loses its certificate table, with a warning added to `findings`.
// Only the returned bytes are read from disk.
std::string load_stub(const std::filesystem::path& path, bool replace_package, std::vector<Finding>& findings);

}  // namespace tessarwick::client
