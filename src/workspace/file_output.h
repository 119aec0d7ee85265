/*
** Writing one whole file into the workspace.
*/
#pragma once

#include <filesystem>
#include <string_view>

namespace tessarwick {

// Creates or truncates `path` and writes `data`, in as many writes as the
// platform needs. False when the file cannot be opened, or when a write or
// the close fails (a full disk must not pass for success). A path holding a NUL is refused: the system would cut it
// there and write a different file.
bool write_file(const std::filesystem::path& path, std::string_view data);

}  // namespace tessarwick
