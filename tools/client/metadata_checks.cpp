/*
** Every check reads the metadata through the launcher's own parser and
** readers, so a warning describes what the launcher will really do.
*/
#include "client/metadata_checks.h"

#include "app/classic_settings.h"
#include "config/route_sections.h"
#include "client/entry_checks.h"
#include "client/launch_settings.h"
#include "package/metadata.h"
#include "client/text_escape.h"

#include <algorithm>

namespace tessarwick::pack {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kRoutePrefix = "route.";

constexpr std::string_view kKnownKeys[] = {
    "agent_enabled", "agent_name", "cleanup", "company_name", "copyright", "file_description",
    "internal_name", "launch_order", "launcher_args", "launcher_name", "native_mode", "nodes",
    "original_filename", "output_name", "product_name", "shield_args", "shield_name", "shield_wait_ms",
    "version",
};

constexpr std::string_view kSwitches[] = {"agent_enabled", "cleanup", "native_mode"};

// The words an operator writes for "off": they read as false, as meant.
constexpr std::string_view kFalseWords[] = {"0", "false", "no", "off"};

template <std::size_t N>
bool is_one_of(std::string_view text, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), text) != std::end(words);
}

std::string normalised_key(std::string_view key) {
    const std::size_t first = key.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = key.find_last_not_of(" \t");
    std::string out(key.substr(first, last - first + 1));
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void check_key_spelling(std::vector<std::string>& warnings, std::string_view key) {
    if (is_one_of(key, kKnownKeys) || starts_with(key, kRoutePrefix)) return;
    const std::string meant = normalised_key(key);
    if (is_one_of(meant, kKnownKeys)) {
        warnings.push_back("key " + display_quoted(key) + " is not \"" + meant +
                           "\": keys are exact (letter case and spaces count), so the launcher ignores it");
    } else if (starts_with(meant, kRoutePrefix)) {
        warnings.push_back("key " + display_quoted(key) +
                           " is not a route entry: the prefix is exactly \"route.\", so the launcher ignores it");
    }
}

void check_switch(std::vector<std::string>& warnings, const Metadata& metadata, std::string_view key) {
    const auto found = metadata.find(key);
    if (found == metadata.end() || parse_bool(found->second, false) || is_one_of(found->second, kFalseWords)) return;
    warnings.push_back(std::string(key) + "=" + display_quoted(found->second) +
                       " is not a truth word (\"1\", \"true\", \"yes\", \"on\"); the launcher reads it as false");
}

void check_shield_wait(std::vector<std::string>& warnings, const Metadata& metadata) {
    const auto found = metadata.find("shield_wait_ms");
    if (found == metadata.end() || requested_shield_wait_ms(found->second)) return;
    warnings.push_back("shield_wait_ms=" + display_quoted(found->second) +
                       " is not a whole number of milliseconds in the 32-bit range; the launcher waits 500 ms");
}

void check_routes(std::vector<std::string>& warnings, const Metadata& metadata) {
    for (auto entry = metadata.lower_bound(kRoutePrefix); entry != metadata.end(); ++entry) {
        if (!starts_with(entry->first, kRoutePrefix)) break;
        const std::size_t fields = split_route_fields(entry->second).size();
        if (entry->first.size() == kRoutePrefix.size()) {
            warnings.push_back("route entry \"route.\" has an empty name; the launcher leaves it out");
        } else if (fields != 5) {
            warnings.push_back("route entry " + display_quoted(entry->first) + " has " + std::to_string(fields) +
                               " fields, not 5 (service_id,protocol,node_port,server_port,enabled); the launcher "
                               "leaves it out");
        }
    }
}

std::string case_hint(std::string_view name, const std::vector<std::string>& entry_names) {
    for (const std::string& entry : entry_names) {
        if (same_ignoring_case(entry, name)) return " (the packaged " + display_quoted(entry) + " differs in letter case)";
    }
    return {};
}

bool is_packaged(std::string_view name, const std::vector<std::string>& entry_names) {
    return std::find(entry_names.begin(), entry_names.end(), name) != entry_names.end();
}

// How a setting is shown: its value, or "absent" with the default it gets.
std::string setting(const Metadata& metadata, std::string_view key, std::string_view value) {
    const std::string shown = std::string(key) + " " + display_quoted(value);
    return metadata.count(key) != 0 ? shown : shown + " (default)";
}

void check_programs(std::vector<std::string>& warnings, const Metadata& metadata,
                    const std::vector<std::string>& entry_names) {
    const LaunchSettings settings = interpret_settings(metadata);
    if (settings.native_mode) {
        if (!is_packaged(settings.native_agent, entry_names)) {
            warnings.push_back("native mode: " + setting(metadata, "agent_name", settings.native_agent) +
                               " names no packaged file" + case_hint(settings.native_agent, entry_names) +
                               "; the launcher will stop with \"原生 C++ 客户端 payload 缺少 Agent\"");
        }
        return;
    }
    const ClassicSettings& classic = settings.classic;
    for (const auto& [key, name] : {std::pair<std::string_view, const std::string&>{"launcher_name", classic.launcher_name},
                                    {"shield_name", classic.shield_name}}) {
        if (is_packaged(name, entry_names)) continue;
        warnings.push_back(setting(metadata, key, name) + " names no packaged file" + case_hint(name, entry_names) +
                           "; the launcher will stop with \"payload 缺少登录器或盾程序\"");
    }
    if (!classic.agent_enabled) return;
    if (classic.agent_name.empty()) {
        warnings.push_back("agent_enabled is true but agent_name is empty or absent; the launcher starts no agent");
    } else if (!is_packaged(classic.agent_name, entry_names)) {
        warnings.push_back("agent_enabled is true but " + setting(metadata, "agent_name", classic.agent_name) +
                           " names no packaged file" + case_hint(classic.agent_name, entry_names) +
                           "; the launcher starts no agent");
    }
}

}  // namespace

std::vector<std::string> check_metadata(std::string_view text, const std::vector<std::string>& entry_names) {
    std::vector<std::string> warnings;
    if (starts_with(text, kByteOrderMark)) {
        warnings.push_back("the metadata starts with a UTF-8 byte-order mark; the launcher reads it as part of the "
                           "first key");
    }
    const Metadata metadata = parse_metadata(text);
    for (const auto& entry : metadata) check_key_spelling(warnings, entry.first);
    for (const std::string_view key : kSwitches) check_switch(warnings, metadata, key);
    check_shield_wait(warnings, metadata);
    check_routes(warnings, metadata);
    check_programs(warnings, metadata, entry_names);
    return warnings;
}

}  // namespace tessarwick::pack
