/*
** The metadata document does the editing, so a set key changes exactly the
** line the launcher reads, the way the Builder edits a field.
*/
#include "client/projects/metadata_settings.h"

#include "client/building/input_files.h"
#include "client/projects/metadata_document.h"

namespace tessarwick::client {

std::string with_settings(std::string_view text, const std::vector<MetadataSetting>& settings) {
    MetadataDocument document = read_metadata_document(text);
    for (const MetadataSetting& setting : settings) set_document_value(document, setting.key, setting.value);
    return document_text(document);
}

void apply_settings(ClientSpec& spec, const std::vector<MetadataSetting>& settings) {
    if (settings.empty()) return;
    const std::string text = spec.metadata_text ? *spec.metadata_text : read_whole(spec.metadata);
    spec.metadata_text = with_settings(text, settings);
    for (const MetadataSetting& setting : settings) spec.keys_set.push_back(setting.key);
}

}  // namespace tessarwick::client
