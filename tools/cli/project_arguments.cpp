/*
** A project holds the whole build, so a command line that also names an
** input would leave open which one counts: it is refused, never merged.
*/
#include "cli/project_arguments.h"

#include "cli/cli_texts.h"
#include "client/projects/metadata_document.h"
#include "client/projects/project_file.h"
#include "platform/file_errors.h"

#include <algorithm>

namespace tessarwick::cli {

// Turns parsed command-line options into the values a build works with, and throws UsageError at
// the first thing that does not fit. project_operand finds the project, project_build_spec makes
// its build from the file and then lays the command line's choices over it. The --set pairs are
// collected separately and do not enter that spec here.
std::vector<client::MetadataSetting> metadata_settings(const ParsedArguments& parsed) {
    std::vector<client::MetadataSetting> settings;
    for (const std::string& value : parsed.values("set")) {
        const std::size_t equals = value.find('=');
        // The first '=' splits the pair: "a=b=c" is key "a" with value "b=c", "a=" has an empty
        // value, and "=b" is refused.
        if (equals == std::string::npos || equals == 0) {
            throw UsageError(Text::set_needs_pair, {value});
        }
        client::MetadataSetting setting{value.substr(0, equals), value.substr(equals + 1)};
        if (!client::storable_entry(setting.key, setting.value)) {
            throw UsageError(Text::set_line_feed, {setting.key});
        }
        const auto same_key = [&](const client::MetadataSetting& other) { return other.key == setting.key; };
        // Keys are compared exactly, so two spellings that differ in case are two keys here.
        if (std::any_of(settings.begin(), settings.end(), same_key)) {
            throw UsageError(Text::set_twice, {setting.key});
        }
        settings.push_back(std::move(setting));
    }
    return settings;
}

// Returns the first match only; further operands are left for project_build_spec to refuse.
std::optional<std::filesystem::path> project_operand(const ParsedArguments& parsed) {
    for (const std::string& operand : parsed.operands) {
        const std::filesystem::path path = std::filesystem::u8path(operand);
        if (client::is_project_file(path)) return path;
    }
    return std::nullopt;
}

client::ClientSpec project_build_spec(const ParsedArguments& parsed, const std::filesystem::path& project) {
    // Runs before the project is read, so a wrong command line is reported even when the file is
    // unreadable.
    for (const char* option : {"stub", "metadata", "icon", "entry"}) {
        if (parsed.has(option)) {
            throw UsageError(Text::project_with_input, {option});
        }
    }
    // The one operand allowed is the project itself: "game.twproj extra.exe" makes two and is
    // refused.
    if (parsed.operands.size() != 1) {
        throw UsageError(Text::project_alone);
    }
    client::ClientSpec spec = client::project_spec(client::read_project(project));
    if (const std::optional<std::string> output = parsed.value("output")) {
        spec.output = std::filesystem::u8path(*output);
    }
    // Checked after the override, so a project without an output builds when --output names one.
    if (spec.output.empty()) {
        throw UsageError(Text::project_no_output, {platform::quoted(project)});
    }
    // These three are set from the command line alone, replacing whatever the spec held.
    spec.replace_package = parsed.has("replace-package");
    spec.strict = parsed.has("strict");
    spec.allow_broken = parsed.has("allow-broken-client");
    return spec;
}

}  // namespace tessarwick::cli
