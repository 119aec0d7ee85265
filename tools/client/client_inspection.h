/*
** What a client holds and what the launcher will make of it.
*/
#pragma once

#include "client/finding.h"
#include "pe/identity_stamp.h"
#include "client/launch_settings.h"
#include "package/metadata.h"
#include "client/progress_report.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::pack {

struct EntryReport {
    std::string name;
    std::uint64_t size = 0;
    std::string sha256;  // lower-case hex
};

struct ClientReport {
    std::filesystem::path path;
    std::uint64_t file_size = 0;
    std::uint64_t package_offset = 0;
    std::uint64_t package_length = 0;
    // What Windows shows of the client; none when the image in front of
    // the package cannot be read as a PE image (a finding says why).
    std::optional<ImageIdentity> identity;
    std::string metadata_text;
    Metadata metadata;
    std::vector<EntryReport> entries;  // in file-table order
    LaunchSettings settings;
    std::string runtime_config;  // client.generated.ini, byte for byte
    std::vector<Finding> findings;  // the image's, then check_client's
};

// Reads the client with the launcher's own reader. A client the launcher
// would reject throws the launcher's message with its English gloss.
ClientReport inspect_client(const std::filesystem::path& path, const ProgressReport& progress);

// The launcher's verdict on a client, in the form the tool reports it.
[[noreturn]] void throw_rejected(const std::filesystem::path& path, const std::exception& failure);

}  // namespace tessarwick::pack
