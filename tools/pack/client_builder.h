/*
** Building a client: a copy of the stub with a package appended.
*/
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tessarwick::pack {

struct EntrySource {
    std::string name;  // UTF-8 entry name, as the launcher will look it up
    std::filesystem::path path;
};

struct ClientSpec {
    std::filesystem::path stub;
    std::filesystem::path metadata;  // copied into the package byte for byte
    std::vector<EntrySource> entries;
    std::filesystem::path output;
};

// Streams every input into a temporary file beside the output and renames
// it into place, so a failure never leaves a half-written client. Throws
// std::runtime_error with an operator-facing message.
void build_client(const ClientSpec& spec);

}  // namespace tessarwick::pack
