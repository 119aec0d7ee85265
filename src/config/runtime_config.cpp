/*
** The "[client]" section copies metadata text unchanged, with the defaults
** below for absent keys; the launcher's own interpretation of a value never
** reaches the file. Lines end in a bare LF and no byte-order mark is written.
*/
#include "config/runtime_config.h"

#include "config/route_sections.h"
#include "package/launcher_failure.h"
#include "workspace/file_output.h"

#include <string_view>

namespace tessarwick {
namespace {

struct ClientKey {
    std::string_view key;
    std::string_view fallback;
};

constexpr ClientKey kKeysBeforeOutputDir[] = {
    {"native_mode", "false"},
    {"product_name", "Tessarwick"},
    {"version", "1.0.0"},
    {"company_name", "Tessarwick"},
    {"file_description", "Tessarwick client"},
    {"copyright", ""},
    {"original_filename", "Tessarwick.Launcher.exe"},
    {"internal_name", "Tessarwick.Launcher"},
    {"launcher_name", "launcher.exe"},
    {"shield_name", "shield.exe"},
    {"agent_name", "tessarwick-agent.exe"},
    {"agent_enabled", "false"},
    {"output_name", "Tessarwick.Client.exe"},
};

constexpr ClientKey kKeysAfterOutputDir[] = {
    {"launch_order", "shield,launcher"},
    {"launcher_args", ""},
    {"shield_args", ""},
    {"shield_wait_ms", "500"},
    {"cleanup", "false"},
    {"nodes", "127.0.0.1"},
};

template <std::size_t N>
void append_keys(std::string& out, const Metadata& metadata, const ClientKey (&keys)[N]) {
    for (const ClientKey& entry : keys) {
        out.append(entry.key).append("=").append(read_value(metadata, entry.key, entry.fallback)).append("\n");
    }
}

}  // namespace

std::string render_runtime_config(const Metadata& metadata) {
    std::string out = "[client]\n";
    append_keys(out, metadata, kKeysBeforeOutputDir);
    out.append("output_dir=.\n");  // fixed: the metadata cannot move the output
    append_keys(out, metadata, kKeysAfterOutputDir);
    append_route_sections(out, metadata);
    return out;
}

void write_runtime_config(const std::filesystem::path& root, const Metadata& metadata) {
    if (!write_file(root / kRuntimeConfigName, render_runtime_config(metadata))) {
        throw_failure(Failure::config_unwritable);
    }
}

}  // namespace tessarwick
