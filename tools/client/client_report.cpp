/*
** Rendering of an inspection. Byte strings from the client are escaped for
** each form (text_escape.h); numbers are decimal; the runtime configuration
** is never escaped in the text form, because it is shown as the exact file.
*/
#include "client/client_report.h"

#include "config/runtime_config.h"
#include "client/text_escape.h"
#include "platform/wide_to_utf8.h"

#include <algorithm>
#include <optional>

namespace tessarwick::client {
namespace {

// Turns one finished ClientReport into either a text for people or a JSON document for programs.
// Both forms are built by appending to a string from top to bottom, and nothing here reads the
// client again or changes the report. The two sides share the helpers that decide facts, such as
// the start order, the classic agent and whether a name is among the entries (an exact,
// case-sensitive match), so they cannot disagree on them. Only wording and escaping differ: the
// text side uses the display functions, the JSON side json_text and json_string.
bool is_packaged(const ClientReport& report, std::string_view name) {
    return std::any_of(report.entries.begin(), report.entries.end(),
                       [&](const EntryReport& entry) { return entry.name == name; });
}

// Holds references into the report's settings, so a Program must not outlive the ClientReport it
// was made from. Copying one copies the references, not the strings.
struct Program {
    const char* role;
    const std::string& name;
    const std::string& arguments;
};

// The shield program and the game launcher in the order they start.
std::pair<Program, Program> start_order(const ClassicSettings& classic) {
    const Program shield{"shield", classic.shield_name, classic.shield_args};
    const Program launcher{"launcher", classic.launcher_name, classic.launcher_args};
    // With launcher_first set the pair is {launcher, shield}, otherwise {shield, launcher}. The
    // role travels with the name, so callers can print first and second without knowing which case
    // applied.
    return classic.launcher_first ? std::pair{launcher, shield} : std::pair{shield, launcher};
}

// The agent the classic mode starts, or nullptr when it starts none.
const std::string* classic_agent(const ClientReport& report) {
    const ClassicSettings& classic = report.settings.classic;
    // Both conditions are needed: an agent that is asked for but not among the entries is reported
    // as none. Callers may therefore take a non-null result as packaged. The pointer leads into
    // the report and lives as long as it does.
    const bool starts = agent_requested(classic) && is_packaged(report, classic.agent_name);
    return starts ? &classic.agent_name : nullptr;
}

std::string packaged_note(const ClientReport& report, std::string_view name) {
    return is_packaged(report, name) ? "" : " (not packaged)";
}

// The version strings the metadata sets, in the order the build's help names them.
constexpr std::string_view kVersionStrings[] = {
    "ProductName",     "ProductVersion", "FileVersion",      "CompanyName",
    "FileDescription", "LegalCopyright", "OriginalFilename", "InternalName",
};

// Returns the first string with this key. An empty value is still a value, so callers can tell a
// string that is present but empty from one that is absent.
std::optional<std::string> version_string(const pe::VersionInfo& info, std::string_view key) {
    // Each char is widened by itself, which is right only for ASCII keys such as those in
    // kVersionStrings.
    const wide_string wide_key(key.begin(), key.end());
    for (const pe::VersionString& string : info.strings) {
        if (string.key == wide_key) return platform::wide_to_utf8(string.value);
    }
    return std::nullopt;
}

std::string dotted(const pe::VersionNumbers& numbers) {
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." + std::to_string(numbers[2]) + "." +
           std::to_string(numbers[3]);
}

// Only exactly 1 takes the singular, so 0 gives "0 groups" and 1 gives "1 group".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Whether the client is signed, and what that means for the operator: the
// signature covers the package, and no rebuild can keep it.
std::string signature_summary(const ClientReport& report) {
    if (!report.signature) return "none";
    return "certificate table of " + std::to_string(report.signature->size) + " bytes at offset " +
           std::to_string(report.signature->offset) +
           "; the signature covers the package (inspect does not verify it), and any rebuild drops it";
}

// Which launcher build the client carries; the marker's text is checked
// to be a plain version, so it is shown as it is.
std::string launcher_summary(const ClientReport& report) {
    return report.launcher ? pe::launcher_build(*report.launcher) : "unknown (no launcher marker)";
}

std::string icon_summary(const pe::ImageIdentity& identity) {
    // The group count alone decides; with no group, the image count is not shown.
    if (identity.icon_groups == 0) return "none";
    return counted(identity.icon_groups, "group", "groups") + ", " + counted(identity.icon_images, "image", "images");
}

void text_identity(std::string& out, const ClientReport& report) {
    // An unreadable image ends the section here. It differs from a readable image without version
    // information, which still gets its icon line below.
    if (!report.identity) {
        out += "identity: unreadable (see warnings)\n";
        return;
    }
    const pe::ImageIdentity& identity = *report.identity;
    out += "identity:\n";
    if (identity.version) {
        out += "  file version: " + dotted(identity.version->file_version) + "\n";
        out += "  product version: " + dotted(identity.version->product_version) + "\n";
        // Walks the fixed key list, not the resource's own strings: the lines keep one order, a
        // missing key shows as none, and a string under another key is left out.
        for (const std::string_view key : kVersionStrings) {
            const std::optional<std::string> value = version_string(*identity.version, key);
            out += "  " + std::string(key) + ": " + (value ? display_quoted(*value) : std::string("none")) + "\n";
        }
    } else {
        out += "  version information: none\n";
    }
    out += "  icon: " + icon_summary(identity) + "\n";
}

void text_settings(std::string& out, const ClientReport& report) {
    const LaunchSettings& settings = report.settings;
    out += "settings:\n";
    if (settings.native_mode) {
        out += "  mode: native\n";
        // The native agent is named even when it is not among the entries, and the note says so.
        // The classic agent below needs no note, because classic_agent returns only packaged
        // names.
        out += "  agent: " + display_quoted(settings.native_agent) + packaged_note(report, settings.native_agent) + "\n";
    } else {
        const auto [first, second] = start_order(settings.classic);
        out += "  mode: classic\n";
        out += "  first: " + std::string(first.role) + " " + display_quoted(first.name) +
               packaged_note(report, first.name) + ", arguments " + display_quoted(first.arguments) + "\n";
        // The wait belongs to the second place, not to a role: with launcher_first set, it is the
        // shield program that is waited for.
        out += "  second: " + std::string(second.role) + " " + display_quoted(second.name) +
               packaged_note(report, second.name) + ", arguments " + display_quoted(second.arguments) +
               "; the launcher waits for it\n";
        out += "  pause: " + std::to_string(settings.classic.pause_ms) + " ms\n";
        const std::string* agent = classic_agent(report);
        out += "  agent: " + (agent != nullptr ? display_quoted(*agent) : std::string("none")) + "\n";
    }
    // Cleanup and the workspace folder are printed for both modes, although the cleanup flag is
    // stored among the classic settings.
    out += std::string("  cleanup: ") + (settings.classic.cleanup ? "yes" : "no") + "\n";
    out += "  workspace folder: " + display_text(settings.workspace_folder) + "\n";
}

// "key": "text", and "key_hex": "..." after it when the text is not UTF-8.
std::string json_text(std::string_view key, std::string_view bytes) {
    // The key goes in unescaped, so it must be plain text without quotes or backslashes; the
    // callers pass literals. Bytes that come from the client belong in the second argument.
    std::string out = "\"" + std::string(key) + "\": " + json_string(bytes);
    if (!is_well_formed_utf8(bytes)) out += ", \"" + std::string(key) + "_hex\": \"" + hex_bytes(bytes) + "\"";
    return out;
}

std::string json_number(std::string_view key, std::uint64_t value) {
    // The full 64-bit value is written in decimal; a JSON reader that keeps numbers as doubles
    // loses exactness above 9007199254740992.
    return "\"" + std::string(key) + "\": " + std::to_string(value);
}

std::string json_bool(std::string_view key, bool value) {
    return "\"" + std::string(key) + "\": " + (value ? "true" : "false");
}

// `render` must return one complete JSON value, and `indent` is the indentation of the line the
// array starts on. Two items a and b with a two-space indent give "[", then a and b on lines of
// their own indented by four, then "]" indented by two.
template <typename Items, typename Render>
std::string json_array(const Items& items, const std::string& indent, Render render) {
    if (items.empty()) return "[]";
    std::string out = "[\n";
    bool first = true;
    for (const auto& item : items) {
        // The comma goes in front of each item but the first, so none trails after the last, which
        // JSON forbids.
        out += (first ? "" : ",\n") + indent + "  " + render(item);
        first = false;
    }
    return out + "\n" + indent + "]";
}

std::string json_version(const pe::VersionInfo& info) {
    std::string out = "{\n      \"file_version\": \"" + dotted(info.file_version) + "\",\n";
    out += "      \"product_version\": \"" + dotted(info.product_version) + "\",\n      \"strings\": {";
    bool first = true;
    for (const std::string_view key : kVersionStrings) {
        const std::optional<std::string> value = version_string(info, key);
        // An absent string becomes null and its key stays, so a reader finds the same keys for
        // every client that has version information.
        out += (first ? "" : ", ") + json_string(key) + ": " + (value ? json_string(*value) : std::string("null"));
        first = false;
    }
    return out + "}\n    }";
}

std::string json_identity(const ClientReport& report) {
    // A null identity means the image could not be read; an object whose "version" is null means
    // it was read and holds no version information.
    if (!report.identity) return "null";
    const pe::ImageIdentity& identity = *report.identity;
    std::string out = "{\n    \"version\": " + (identity.version ? json_version(*identity.version) : "null") + ",\n";
    out += "    \"icon\": {" + json_number("groups", identity.icon_groups) + ", " +
           json_number("images", identity.icon_images) + "}\n  }";
    return out;
}

std::string json_signature(const ClientReport& report) {
    if (!report.signature) return "null";
    // The two flags are constants, not results of a check: they state what holds for a signature
    // on a client of this kind.
    return "{" + json_number("certificate_table_offset", report.signature->offset) + ", " +
           json_number("certificate_table_size", report.signature->size) + ", " + json_bool("covers_package", true) +
           ", " + json_bool("dropped_by_rebuild", true) + "}";
}

std::string json_program(const ClientReport& report, const Program& program) {
    return "{\"role\": \"" + std::string(program.role) + "\", " + json_text("name", program.name) + ", " +
           json_text("arguments", program.arguments) + ", " + json_bool("packaged", is_packaged(report, program.name)) +
           "}";
}

std::string json_settings(const ClientReport& report) {
    const LaunchSettings& settings = report.settings;
    std::string out = "{\n";
    out += "    \"mode\": \"" + std::string(settings.native_mode ? "native" : "classic") + "\",\n";
    if (settings.native_mode) {
        // Native mode has no start order and no pause, but the keys are written with an empty
        // array and null, so both modes have the same members.
        out += "    \"start_order\": [],\n    \"pause_ms\": null,\n";
        out += "    \"agent\": {" + json_text("name", settings.native_agent) + ", " +
               json_bool("packaged", is_packaged(report, settings.native_agent)) + "},\n";
    } else {
        const auto [first, second] = start_order(settings.classic);
        out += "    \"start_order\": [" + json_program(report, first) + ", " + json_program(report, second) + "],\n";
        out += "    " + json_number("pause_ms", settings.classic.pause_ms) + ",\n";
        const std::string* agent = classic_agent(report);
        // "packaged" can be the constant true, because classic_agent returns nullptr for an agent
        // that is not among the entries.
        out += "    \"agent\": " + (agent != nullptr ? "{" + json_text("name", *agent) + ", \"packaged\": true}" : "null") +
               ",\n";
    }
    out += "    " + json_bool("cleanup", settings.classic.cleanup) + ",\n";
    out += "    " + json_text("workspace_folder", settings.workspace_folder) + "\n  }";
    return out;
}

std::string json_subject(const FindingSubject& subject) {
    std::string out = "{\"kind\": \"" + std::string(subject_kind_name(subject.kind)) + "\"";
    // "key" and "index" appear only for the kind they belong to; a subject of another kind is an
    // object with "kind" alone.
    if (subject.kind == FindingSubject::Kind::key) out += ", " + json_text("key", subject.key);
    if (subject.kind == FindingSubject::Kind::entry) out += ", " + json_number("index", subject.entry);
    return out + "}";
}

std::string json_finding(const Finding& finding, platform::Language language) {
    // Only the message depends on the language, so a program should match on "code". The code is
    // inserted unescaped and must hold no quote or backslash.
    return "{\"severity\": \"" + std::string(severity_name(finding.severity)) + "\", \"code\": \"" + finding.code +
           "\", \"subject\": " + json_subject(finding.subject) + ", " +
           json_text("message", finding.message.text(language)) + "}";
}

}  // namespace

std::string report_text(const ClientReport& report, platform::Language language) {
    std::string out = "client: " + display_text(report.path.u8string()) + "\n";
    out += "size: " + std::to_string(report.file_size) + " bytes\n";
    out += "package: offset " + std::to_string(report.package_offset) + ", length " +
           std::to_string(report.package_length) + " bytes\n";
    out += "signature: " + signature_summary(report) + "\n";
    out += "launcher: " + launcher_summary(report) + "\n";
    text_identity(out, report);
    out += "metadata: " + std::to_string(report.metadata_text.size()) + " bytes, " +
           std::to_string(report.metadata.size()) + (report.metadata.size() == 1 ? " key\n" : " keys\n");
    for (const auto& [key, value] : report.metadata) out += "  " + display_text(key) + "=" + display_text(value) + "\n";
    out += "entries: " + std::to_string(report.entries.size()) + "\n";
    for (const EntryReport& entry : report.entries) {
        out += "  " + entry.sha256 + "  " + std::to_string(entry.size) + "  " + display_text(entry.name) + "\n";
    }
    text_settings(out, report);
    // One pass over the findings for each severity puts errors before warnings and keeps the
    // report's order within each group. The count line appears even at 0. A severity missing from
    // this list would not show in the text, while the JSON lists every finding.
    for (const Severity severity : {Severity::error, Severity::warning}) {
        out += std::string(severity_name(severity)) + "s: " + std::to_string(count_of(report.findings, severity)) + "\n";
        for (const Finding& finding : report.findings) {
            if (finding.severity == severity) out += "  " + finding_line(finding, language) + "\n";
        }
    }
    // The configuration comes last because it is unescaped and has no end mark: everything after
    // its heading is the file, and no newline is added.
    out += std::string(kRuntimeConfigName) + ":\n" + report.runtime_config;
    return out;
}

std::string report_json(const ClientReport& report, platform::Language language) {
    std::string out = "{\n";
    out += "  " + json_number("format_version", kReportFormatVersion) + ",\n";
    out += "  \"language\": \"" + std::string(platform::language_code(language)) + "\",\n";
    out += "  " + json_text("client", report.path.u8string()) + ",\n";
    out += "  " + json_number("file_size", report.file_size) + ",\n";
    out += "  " + json_number("package_offset", report.package_offset) + ",\n";
    out += "  " + json_number("package_length", report.package_length) + ",\n";
    out += "  \"signature\": " + json_signature(report) + ",\n";
    out += "  \"launcher\": " +
           (report.launcher ? "{\"name\": " + json_string(pe::kLauncherName) +
                                  ", \"version\": " + json_string(report.launcher->version) + "}"
                            : std::string("null")) +
           ",\n";
    out += "  \"identity\": " + json_identity(report) + ",\n";
    out += "  " + json_text("metadata_text", report.metadata_text) + ",\n";
    // An array of key and value pairs, not an object named by the keys: it keeps the order of the
    // metadata and lets json_text add "key_hex" for a key that is not UTF-8.
    out += "  \"metadata\": " + json_array(report.metadata, "  ", [](const auto& item) {
               return "{" + json_text("key", item.first) + ", " + json_text("value", item.second) + "}";
           }) + ",\n";
    out += "  \"entries\": " + json_array(report.entries, "  ", [](const EntryReport& entry) {
               return "{" + json_text("name", entry.name) + ", " + json_number("size", entry.size) +
                      ", \"sha256\": \"" + entry.sha256 + "\"}";
           }) + ",\n";
    out += "  \"settings\": " + json_settings(report) + ",\n";
    out += "  \"findings\": " +
           json_array(report.findings, "  ",
                      [language](const Finding& finding) { return json_finding(finding, language); }) +
           ",\n";
    // The last member, so no comma follows it; a member added after it needs one here.
    out += "  " + json_text("client_generated_ini", report.runtime_config) + "\n}\n";
    return out;
}

}  // namespace tessarwick::client
