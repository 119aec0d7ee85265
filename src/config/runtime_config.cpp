/*
** The "[client]" section copies metadata text unchanged: every key of the
** key table, in its order, with the table's defaults for absent keys, and
** the fixed output_dir line after output_name. The launcher's own
** interpretation of a value never reaches the file. Lines end in a bare LF
** and no byte-order mark is written.
*/
#include "config/runtime_config.h"

#include "config/metadata_keys.h"
#include "config/route_sections.h"
#include "failure/launcher_failure.h"
#include "workspace/file_io.h"

namespace tessarwick {

std::string render_runtime_config(const Metadata& metadata) {
    std::string out = "[client]\n";
    for (const MetadataKeyRow& row : kMetadataKeys) {
        out.append(row.name).append("=").append(read_setting(metadata, row.key, ReadPlace::runtime_config));
        out.append("\n");
        if (row.key == MetadataKey::output_name) out.append("output_dir=.\n");
    }
    append_route_sections(out, metadata);
    return out;
}

void write_runtime_config(const std::filesystem::path& root, const Metadata& metadata) {
    if (!write_file(root / kRuntimeConfigName, render_runtime_config(metadata))) {
        throw_failure(Failure::config_unwritable);
    }
}

}  // namespace tessarwick
