/*
** What a client holds, read back for building it again: its metadata
** text, its entries as parts of the client's file, and its icon.
*/
#pragma once

#include "client/building/client_builder.h"
#include "package/package_reader.h"
#include "pe/icon_file.h"
#include "platform/message.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

struct ClientContents {
    std::string metadata_text;
    std::vector<EntrySource> entries;  // slices of the client's file, in table order
    std::optional<pe::IconFile> icon;  // the icon Windows shows for the client, if any
    platform::Message icon_problem;    // why the icon could not be read back, if it could not
};

// Reads the client with the launcher's own reader, as the launcher reads
// it (a signed client without its signature); a client the launcher
// rejects throws the launcher's message, explained. The
// entries are not read, only located.
ClientContents read_client_contents(const std::filesystem::path& path);

// The entries of the package opened in without_signature(`file`), where
// `file` is the whole file at `path`, as slices of that file, in table
// order.
std::vector<EntrySource> entry_slices(const std::filesystem::path& path, std::string_view file,
                                      const OpenedPackage& package);

}  // namespace tessarwick::client
