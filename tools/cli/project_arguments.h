/*
** What build and diff take beyond their own options: a project (an operand
** whose name ends in .twproj) in place of the build's inputs, and metadata
** keys set for this run (--set KEY=VALUE).
*/
#pragma once

#include "cli/cli_options.h"
#include "client/building/client_builder.h"
#include "client/projects/metadata_settings.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace tessarwick::cli {

// The --set options in order. A value without '=', an empty key, a key or
// value the launcher could not read back, or one key set twice is a usage
// error.
std::vector<client::MetadataSetting> metadata_settings(const ParsedArguments& parsed);

// The operand that names a project, if one does.
std::optional<std::filesystem::path> project_operand(const ParsedArguments& parsed);

// The build of the project `project`: its inputs, its output unless
// --output names another, and the build options of the command line.
// Options that name inputs the project names (--stub, --metadata,
// --icon, --entry, program operands) are usage errors, as is a project
// without an output when --output is not given.
client::ClientSpec project_build_spec(const ParsedArguments& parsed, const std::filesystem::path& project);

}  // namespace tessarwick::cli
