/*
** client.generated.ini: the settings handed to the started programs.
*/
#pragma once

#include "package/metadata.h"

#include <filesystem>
#include <string>

namespace tessarwick {

// The one name of the file, for the writer and for the agent's --config.
inline constexpr const char* kRuntimeConfigName = "client.generated.ini";

// The whole file: "[client]", its 20 key lines, then the route sections.
std::string render_runtime_config(const Metadata& metadata);

// Writes the file into `root`; throws Failure::config_unwritable when it
// cannot be opened, written or closed.
void write_runtime_config(const std::filesystem::path& root, const Metadata& metadata);

}  // namespace tessarwick
