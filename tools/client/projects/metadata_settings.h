/*
** Metadata keys set for one build only (tessarwick-pack build --set
** KEY=VALUE), so that one metadata file serves several variants of a
** client: the file's text with the line the launcher reads for each key
** given the new value in its place, or a line of its own for a key the
** text lacks; every other byte is kept.
*/
#pragma once

#include "client/building/client_builder.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

struct MetadataSetting {
    std::string key;
    std::string value;  // may be empty: the key is then present with an empty value
};

// `text` with every setting applied in turn; a new key goes after the last
// entry. Throws std::invalid_argument for a setting the launcher could not
// read back (storable_entry).
std::string with_settings(std::string_view text, const std::vector<MetadataSetting>& settings);

// Makes the build package the metadata with the settings applied: the text
// of `spec.metadata_text`, or of the file `spec.metadata` (which then still
// names it in messages), and names the keys set for the checks. Nothing
// changes without settings.
void apply_settings(ClientSpec& spec, const std::vector<MetadataSetting>& settings);

}  // namespace tessarwick::client
