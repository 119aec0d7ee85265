/*
** Writing the files of a client into a folder, as the launcher would.
*/
#pragma once

#include <filesystem>
#include <optional>

namespace tessarwick::pack {

struct ExtractRequest {
    std::filesystem::path client;
    std::filesystem::path folder;  // created when missing
    std::optional<std::filesystem::path> metadata_out;  // where to write the metadata text, if wanted
    bool overwrite = false;  // replace files that are already there
};

// Checks the whole client with the launcher's reader before writing
// anything, refuses to replace existing files unless asked, then extracts
// with the launcher's own extraction.
void extract_client(const ExtractRequest& request);

}  // namespace tessarwick::pack
