/*
** What a client holds and what the launcher will make of it.
*/
#pragma once

#include "client/building/client_builder.h"
#include "client/building/progress_report.h"
#include "client/checks/finding.h"
#include "client/checks/launch_settings.h"
#include "package/metadata.h"
#include "package/signed_file.h"
#include "pe/identity_stamp.h"
#include "pe/launcher_marker.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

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
    // The certificate table of a client signed after it was built; the
    // launcher reads the client without it.
    std::optional<CertificateTable> signature;
    // What Windows shows of the client; none when the image in front of
    // the package cannot be read as a PE image (a finding says why).
    std::optional<pe::ImageIdentity> identity;
    std::optional<pe::LauncherMarker> launcher;  // none without a readable image or without a marker
    std::string metadata_text;
    Metadata metadata;
    std::vector<EntryReport> entries;  // in file-table order
    LaunchSettings settings;
    std::string runtime_config;  // client.generated.ini, byte for byte
    std::vector<Finding> findings;  // the image's, then check_client's
};

// Reads the client with the launcher's own reader, as the launcher reads
// it (a signed client without its signature). A client the launcher would
// reject throws the launcher's message, explained.
ClientReport inspect_client(const std::filesystem::path& path, const ProgressReport& progress);

// inspect_client on `file`, the bytes of the file at `path` (a signed client
// is read as it was before it was signed). The entries are hashed from the
// file.
ClientReport inspect_client_image(const std::filesystem::path& path, std::string_view file,
                                  const ProgressReport& progress);

// The SHA-256 and size of each entry's data: its whole file, or its part of
// a file (the entries of a client). Progress is over their total size.
std::vector<EntryReport> hash_entries(const std::vector<EntrySource>& sources, const ProgressReport& progress);

// Where the package of a client the launcher's reader has opened begins,
// and its length, as its trailer gives them.
struct PackagePlace {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};
PackagePlace package_place(std::string_view client);

// The launcher's verdict on the client `file` at `path`, in the form the
// tool reports it; for a bare launcher stub, how to make a client from it.
[[noreturn]] void throw_rejected(const std::filesystem::path& path, std::string_view file,
                                 const std::exception& failure);

}  // namespace tessarwick::client
