/*
** The classic mode: the optional agent, then the shield program and the
** game launcher in the configured order, a wait for the second, the agent
** stopped, the workspace removed when asked.
*/
#pragma once

#include "package/extraction.h"
#include "package/metadata.h"

#include <filesystem>

namespace tessarwick {

// Returns 0 when the sequence completes; every failure throws.
int run_classic_launch(const Metadata& metadata, const std::filesystem::path& root,
                       const ExtractedFiles& extracted_files);

}  // namespace tessarwick
