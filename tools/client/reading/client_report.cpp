/*
** Rendering of an inspection. Byte strings from the client are escaped for
** people (text_escape.h) or written as JSON strings (json_fields.h); numbers
** are decimal; the runtime configuration is never escaped in the text form,
** because it is shown as the exact file.
*/
#include "client/reading/client_report.h"

#include "client/checks/launcher_keys.h"
#include "client/text/json_fields.h"
#include "client/text/text_escape.h"
#include "config/runtime_config.h"
#include "pe/version_resource.h"
#include "platform/wide_to_utf8.h"

#include <algorithm>
#include <optional>

namespace tessarwick::client {
namespace {

bool is_packaged(const ClientReport& report, std::string_view name) {
    return std::any_of(report.entries.begin(), report.entries.end(),
                       [&](const EntryReport& entry) { return entry.name == name; });
}

struct Program {
    const char* role;
    const std::string& name;
    const std::string& arguments;
};

// The shield program and the game launcher in the order they start.
std::pair<Program, Program> start_order(const ClassicSettings& classic) {
    const Program shield{"shield", classic.shield_name, classic.shield_args};
    const Program launcher{"launcher", classic.launcher_name, classic.launcher_args};
    return classic.launcher_first ? std::pair{launcher, shield} : std::pair{shield, launcher};
}

// The agent the classic mode starts, or nullptr when it starts none.
const std::string* classic_agent(const ClientReport& report) {
    const ClassicSettings& classic = report.settings.classic;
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

std::optional<std::string> version_string(const pe::VersionInfo& info, std::string_view key) {
    const wide_string wide_key(key.begin(), key.end());
    for (const pe::VersionString& string : info.strings) {
        if (string.key == wide_key) return platform::wide_to_utf8(string.value);
    }
    return std::nullopt;
}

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

std::string icon_summary(const pe::ImageIdentity& identity) {
    if (identity.icon_groups == 0) return "none";
    return counted(identity.icon_groups, "group", "groups") + ", " + counted(identity.icon_images, "image", "images");
}

void text_identity(std::string& out, const ClientReport& report) {
    if (!report.identity) {
        out += "identity: unreadable (see warnings)\n";
        return;
    }
    const pe::ImageIdentity& identity = *report.identity;
    out += "identity:\n";
    if (identity.version) {
        out += "  file version: " + pe::dotted_version(identity.version->file_version) + "\n";
        out += "  product version: " + pe::dotted_version(identity.version->product_version) + "\n";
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
        out += "  agent: " + display_quoted(settings.native_agent) + packaged_note(report, settings.native_agent) + "\n";
    } else {
        const auto [first, second] = start_order(settings.classic);
        out += "  mode: classic\n";
        out += "  first: " + std::string(first.role) + " " + display_quoted(first.name) +
               packaged_note(report, first.name) + ", arguments " + display_quoted(first.arguments) + "\n";
        out += "  second: " + std::string(second.role) + " " + display_quoted(second.name) +
               packaged_note(report, second.name) + ", arguments " + display_quoted(second.arguments) +
               "; the launcher waits for it\n";
        out += "  pause: " + std::to_string(settings.classic.pause_ms) + " ms\n";
        const std::string* agent = classic_agent(report);
        out += "  agent: " + (agent != nullptr ? display_quoted(*agent) : std::string("none")) + "\n";
    }
    out += std::string("  cleanup: ") + (settings.classic.cleanup ? "yes" : "no") + "\n";
    out += "  workspace folder: " + display_text(settings.workspace_folder) + "\n";
}

Json json_version(const pe::VersionInfo& info) {
    Json strings = Json::object();
    for (const std::string_view key : kVersionStrings) {
        const std::optional<std::string> value = version_string(info, key);
        strings[std::string(key)] = value ? Json(*value) : Json(nullptr);
    }
    return {{"file_version", pe::dotted_version(info.file_version)},
            {"product_version", pe::dotted_version(info.product_version)},
            {"strings", std::move(strings)}};
}

Json json_identity(const ClientReport& report) {
    if (!report.identity) return nullptr;
    const pe::ImageIdentity& identity = *report.identity;
    return {{"version", identity.version ? json_version(*identity.version) : Json(nullptr)},
            {"icon", {{"groups", identity.icon_groups}, {"images", identity.icon_images}}}};
}

Json json_signature(const ClientReport& report) {
    if (!report.signature) return nullptr;
    return {{"certificate_table_offset", report.signature->offset},
            {"certificate_table_size", report.signature->size},
            {"covers_package", true},
            {"dropped_by_rebuild", true}};
}

// A program the settings name: its name and whether the package holds it.
Json json_named(const ClientReport& report, const std::string& name) {
    Json json;
    put_text(json, "name", name);
    json["packaged"] = is_packaged(report, name);
    return json;
}

Json json_program(const ClientReport& report, const Program& program) {
    Json json{{"role", program.role}};
    put_text(json, "name", program.name);
    put_text(json, "arguments", program.arguments);
    json["packaged"] = is_packaged(report, program.name);
    return json;
}

Json json_settings(const ClientReport& report) {
    const LaunchSettings& settings = report.settings;
    Json json{{"mode", settings.native_mode ? "native" : "classic"}};
    if (settings.native_mode) {
        json["start_order"] = Json::array();
        json["pause_ms"] = nullptr;
        json["agent"] = json_named(report, settings.native_agent);
    } else {
        const auto [first, second] = start_order(settings.classic);
        json["start_order"] = {json_program(report, first), json_program(report, second)};
        json["pause_ms"] = settings.classic.pause_ms;
        const std::string* agent = classic_agent(report);
        json["agent"] = agent != nullptr ? json_named(report, *agent) : Json(nullptr);
    }
    json["cleanup"] = settings.classic.cleanup;
    put_text(json, "workspace_folder", settings.workspace_folder);
    return json;
}

Json json_finding(const Finding& finding, platform::Language language) {
    Json subject{{"kind", subject_kind_name(finding.subject.kind)}};
    if (finding.subject.kind == FindingSubject::Kind::key) put_text(subject, "key", finding.subject.key);
    if (finding.subject.kind == FindingSubject::Kind::entry) subject["index"] = finding.subject.entry;
    Json json{{"severity", severity_name(finding.severity)}, {"code", finding.code}, {"subject", std::move(subject)}};
    put_text(json, "message", finding.message.text(language));
    return json;
}

Json json_metadata(const ClientReport& report) {
    Json list = Json::array();
    for (const auto& [key, value] : report.metadata) {
        Json item;
        put_text(item, "key", key);
        put_text(item, "value", value);
        item["read"] = launcher_reads(key);
        list.push_back(std::move(item));
    }
    return list;
}

Json json_entries(const ClientReport& report) {
    Json list = Json::array();
    for (const EntryReport& entry : report.entries) {
        Json item;
        put_text(item, "name", entry.name);
        item["size"] = entry.size;
        item["sha256"] = entry.sha256;
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace

std::string report_text(const ClientReport& report, platform::Language language) {
    std::string out = "client: " + display_text(report.path.u8string()) + "\n";
    out += "size: " + std::to_string(report.file_size) + " bytes\n";
    out += "package: offset " + std::to_string(report.package_offset) + ", length " +
           std::to_string(report.package_length) + " bytes\n";
    out += "signature: " + signature_summary(report) + "\n";
    out += "launcher: " + pe::launcher_build_or_unknown(report.launcher) + "\n";
    text_identity(out, report);
    out += "metadata: " + std::to_string(report.metadata_text.size()) + " bytes, " +
           std::to_string(report.metadata.size()) + (report.metadata.size() == 1 ? " key\n" : " keys\n");
    std::string unread;
    for (const auto& [key, value] : report.metadata) {
        out += "  " + display_text(key) + "=" + display_text(value) + "\n";
        if (!launcher_reads(key)) unread += (unread.empty() ? "" : ", ") + display_quoted(key);
    }
    if (!unread.empty()) out += "keys the launcher does not read: " + unread + "\n";
    out += "entries: " + std::to_string(report.entries.size()) + "\n";
    for (const EntryReport& entry : report.entries) {
        out += "  " + entry.sha256 + "  " + std::to_string(entry.size) + "  " + display_text(entry.name) + "\n";
    }
    text_settings(out, report);
    for (const Severity severity : {Severity::error, Severity::warning}) {
        out += std::string(severity_name(severity)) + "s: " + std::to_string(count_of(report.findings, severity)) + "\n";
        for (const Finding& finding : report.findings) {
            if (finding.severity == severity) out += "  " + finding_line(finding, language) + "\n";
        }
    }
    out += std::string(kRuntimeConfigName) + ":\n" + report.runtime_config;
    return out;
}

std::string report_json(const ClientReport& report, platform::Language language) {
    Json json;
    json["format_version"] = kReportFormatVersion;
    json["language"] = platform::language_code(language);
    put_text(json, "client", report.path.u8string());
    json["file_size"] = report.file_size;
    json["package_offset"] = report.package_offset;
    json["package_length"] = report.package_length;
    json["signature"] = json_signature(report);
    json["launcher"] = launcher_json(report.launcher);
    json["identity"] = json_identity(report);
    put_text(json, "metadata_text", report.metadata_text);
    json["metadata"] = json_metadata(report);
    json["entries"] = json_entries(report);
    json["settings"] = json_settings(report);
    Json findings = Json::array();
    for (const Finding& finding : report.findings) findings.push_back(json_finding(finding, language));
    json["findings"] = std::move(findings);
    put_text(json, "client_generated_ini", report.runtime_config);
    return json_document(json);
}

}  // namespace tessarwick::client
