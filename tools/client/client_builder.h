/*
** Building a client: a copy of the stub, given the client's identity,
** with a package appended.
*/
#pragma once

#include "client/progress_report.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::pack {

// A part of a file, such as an entry of an existing client, which a
// rebuild packs again without extracting it first.
struct FileSlice {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct EntrySource {
    std::string name;  // UTF-8 entry name, as the launcher will look it up
    std::filesystem::path path;
    std::optional<FileSlice> slice = std::nullopt;  // none: the whole file
};

struct ClientSpec {
    std::filesystem::path stub;
    std::filesystem::path metadata;  // copied into the package byte for byte
    std::optional<std::string> metadata_text;  // held in memory (by an editor): used instead, `metadata` names it
    std::vector<EntrySource> entries;
    std::filesystem::path output;
    std::filesystem::path icon;    // an .ico for the client; empty: the stub's icon stays
    std::optional<std::string> icon_bytes;  // an .ico held in memory: used instead, `icon` names it
    bool replace_package = false;  // the stub is a client: its package is dropped
    bool strict = false;           // metadata warnings refuse the build
    ProgressReport progress;       // bytes written of the client's size; may throw to stop the build
};

// Everything checked and read before the first byte is written. The
// programs are only measured here; they are streamed by write_client.
struct PreparedClient {
    std::string stub;      // the bytes in front of the package: the stub stamped with the client's identity
    std::string metadata;  // the metadata text, as the file holds it
    std::vector<std::uint64_t> entry_sizes;
    std::vector<std::string> warnings;
};

// Refuses, with an operator-facing runtime error: an entry name the
// launcher would not extract, two entries on one file, a missing or
// unreadable input, an output that is one of the inputs, a stub that
// already carries a package (unless replace_package), a stub that is not a
// PE image the identity can be written into, an icon that is not an .ico,
// version texts too long for the version information. Metadata findings
// are returned as warnings whatever `strict` says.
PreparedClient prepare_client(const ClientSpec& spec);

// Streams the client into a temporary file beside the output and renames
// it into place, so a failure never leaves a half-written client. The PE
// checksum in the headers is made to cover the whole file, package too.
void write_client(const ClientSpec& spec, const PreparedClient& prepared);

// The message that refuses a build or an inspection under --strict.
std::string strict_refusal(std::size_t warning_count);

// prepare_client, the strict refusal (with the warnings in its message),
// then write_client. Returns the warnings.
std::vector<std::string> build_client(const ClientSpec& spec);

}  // namespace tessarwick::pack
