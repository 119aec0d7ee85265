/*
** The Builder's list of recent files: most recent first, each file once
** (two paths Windows takes for one file count once), and no longer than
** the menu shows.
*/
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace tessarwick::form {

// Puts `path` first, dropping an earlier mention of the same file and
// whatever falls beyond `limit`.
void remember_recent(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path, std::size_t limit);

}  // namespace tessarwick::form
