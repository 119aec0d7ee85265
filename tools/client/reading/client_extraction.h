/*
** Writing the files of a client into a folder, as the launcher would.
*/
#pragma once

#include "client/building/progress_report.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tessarwick::client {

struct ExtractRequest {
    std::filesystem::path client;
    std::filesystem::path folder;  // created when missing
    std::optional<std::filesystem::path> metadata_out;  // where to write the metadata text, if wanted
    bool overwrite = false;  // replace files that are already there
    ProgressReport progress;  // bytes of entry data written of their total
};

// What was written.
struct ExtractSummary {
    std::size_t entries = 0;  // entries written, in table order (a later one may replace an earlier file)
    std::uint64_t entry_bytes = 0;
    std::uint64_t metadata_bytes = 0;  // of the metadata file, when one was asked for
};

// Checks the whole client with the launcher's reader, and every place a
// file will go, before writing anything: existing files are refused unless
// asked to replace them, and so are places that are not regular files, a
// metadata file that would land on an entry's file or on the client, and
// an entry that would land on the client. Then writes the metadata file
// (so that a bad path for it fails first) and the entries, with the
// launcher's names and order: a later entry of the same name replaces the
// earlier file. A file that cannot be written completely is removed, and
// the error names it with the system's reason.
ExtractSummary extract_client(const ExtractRequest& request);

}  // namespace tessarwick::client
