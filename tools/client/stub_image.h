/*
** The launcher executable a client is built from.
*/
#pragma once

#include <filesystem>
#include <string>

namespace tessarwick::pack {

// The bytes of the stub at `path`. A stub that already carries a package
// (its last bytes are a trailer) is refused, unless `replace_package`: then
// the old package must open cleanly with the launcher's reader, and the
// bytes in front of it are returned. Only those bytes are read from disk.
std::string load_stub(const std::filesystem::path& path, bool replace_package);

}  // namespace tessarwick::pack
