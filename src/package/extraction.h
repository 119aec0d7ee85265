/*
** Extraction of the package's files into the workspace, and the map that
** tells every later step where each entry went.
*/
#pragma once

#include "package/package_reader.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tessarwick {

// Entry name (UTF-8, case-sensitive) to the path of its extracted file.
using ExtractedFiles = std::map<std::string, std::filesystem::path, std::less<>>;

// Writes every entry of the file table into `root`, in table order, each
// one written and closed before the next is read. A later entry of the same
// name replaces the earlier file. Throws on the first failure and leaves
// what was written.
ExtractedFiles extract_package_files(std::string_view image, const OpenedPackage& package,
                                     const std::filesystem::path& root);

}  // namespace tessarwick
