/*
** The launcher's test (is_bare_entry_name) decides first, so the tool never
** disagrees with it; the Windows rules after it catch names the test lets
** through but the file system will not create, or creates under another
** name. Names are compared as Windows compares them (same_file_name).
*/
#include "client/checks/entry_checks.h"

#include "client/checks/finding_codes.h"
#include "client/checks/launch_settings.h"
#include "client/text/client_texts.h"
#include "client/text/launcher_messages.h"
#include "client/text/text_escape.h"
#include "config/metadata_keys.h"
#include "config/runtime_config.h"
#include "package/entry_name.h"
#include "platform/file_name_case.h"
#include "platform/wide_to_utf8.h"
#include "process/command_line.h"
#include "workspace/run_folder_name.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <numeric>

namespace tessarwick::client {
namespace {

// The longest path the classic Windows calls take: MAX_PATH less its NUL.
// The run folder itself may be 12 shorter at most (room left for an 8.3
// name), which the runtime configuration's path in it always exceeds first.
constexpr std::size_t kMaxPath = 259;
constexpr std::size_t kMaxComponent = 255;

// A typical player's temporary folder, with a user name of 20 characters
// (the longest Windows allows), and a process identifier of six digits.
constexpr std::string_view kTempBeforeUser = "C:\\Users\\";
constexpr std::string_view kTempAfterUser = "\\AppData\\Local\\Temp\\";
constexpr std::size_t kUserNameLength = 20;
constexpr std::size_t kTypicalTempLength = kTempBeforeUser.size() + kUserNameLength + kTempAfterUser.size();
constexpr std::uint32_t kTypicalProcessId = 123456;

// The longest process identifier Windows gives: ten digits. What fits only
// with shorter ones fails for some players.
constexpr std::uint32_t kLongestProcessId = std::numeric_limits<std::uint32_t>::max();

// The most UTF-16 units CreateProcess takes for a command line, its closing
// NUL included.
constexpr std::size_t kMaxCommandLine = 32'767;

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// DEL is allowed: Windows' file systems hold it (a finding of its own says
// it cannot be seen).
bool has_character_windows_refuses(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
}

constexpr std::string_view kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};

// The numbers of the COM and LPT ports: 1 to 9, and superscript 1, 2 and 3.
bool is_port_number(std::string_view number) {
    if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
    return number == "\u00B9" || number == "\u00B2" || number == "\u00B3";
}

// Windows takes the part before the first dot, less trailing spaces, for a
// device when it is one of the device names in any letter case: "nul .exe",
// "CONOUT$", "com\u00B9.txt".
bool is_device_name(std::string_view name) {
    std::string stem(name.substr(0, name.find('.')));
    stem.erase(stem.find_last_not_of(' ') + 1);
    std::transform(stem.begin(), stem.end(), stem.begin(), ascii_upper);
    if (std::find(std::begin(kDevices), std::end(kDevices), stem) != std::end(kDevices)) return true;
    const std::string_view port = std::string_view(stem).substr(0, 3);
    return (port == "COM" || port == "LPT") && is_port_number(std::string_view(stem).substr(3));
}

// The name Windows gives the file: it drops trailing dots and spaces.
std::string_view windows_file_name(std::string_view name) {
    const std::size_t last = name.find_last_not_of(". ");
    return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

bool is_runtime_config(std::string_view name) {
    return platform::same_file_name(utf8_to_wide(windows_file_name(name)), utf8_to_wide(kRuntimeConfigName));
}

platform::Message entry_problem(std::string_view name, platform::Message problem) {
    return platform::Message(Text::entry_problem, {display_quoted(name), std::move(problem)});
}

Finding name_error(std::size_t index, std::string_view name, FindingId id, platform::Message problem) {
    return make_finding(id, about_entry(index), entry_problem(name, std::move(problem)));
}

std::optional<Finding> name_problem(std::size_t index, const std::string& name) {
    try {
        if (!is_bare_entry_name(name)) {
            return name_error(index, name, FindingId::entry_name_not_bare,
                              platform::Message(Text::name_not_bare, {quoted_failure(Failure::entry_wrong)}));
        }
    } catch (const std::filesystem::filesystem_error&) {
        return name_error(index, name, FindingId::entry_name_not_utf8, Text::name_not_utf8);
    }
    const platform::Message stops = quoted_failure(Failure::extraction_failed);
    if (has_character_windows_refuses(name)) {
        return name_error(index, name, FindingId::entry_name_invalid_character,
                          platform::Message(Text::name_invalid_character, {stops}));
    }
    if (is_device_name(name)) {
        return name_error(index, name, FindingId::entry_name_device, platform::Message(Text::name_device, {stops}));
    }
    if (is_runtime_config(name)) {
        return name_error(index, name, FindingId::entry_name_runtime_config,
                          platform::Message(Text::name_runtime_config, {kRuntimeConfigName}));
    }
    if (windows_file_name(name).size() != name.size()) {
        return name_error(index, name, FindingId::entry_name_trailing_dot_or_space,
                          platform::Message(Text::name_trailing, {display_quoted(windows_file_name(name))}));
    }
    const std::size_t units = utf8_to_wide(name).size();
    if (units > kMaxComponent) {
        return name_error(index, name, FindingId::entry_name_too_long,
                          platform::Message(Text::name_too_long, {std::to_string(units), stops}));
    }
    return std::nullopt;
}

// A name Windows creates as it is, which a person may still misread.
std::optional<Finding> hidden_character(std::size_t index, const std::string& name) {
    if (!has_hidden_character(name)) return std::nullopt;
    return make_finding(FindingId::entry_name_invisible_character, about_entry(index),
                        entry_problem(name, Text::name_invisible));
}

// For each entry, the first entry (in table order) whose file is its file:
// itself when none before it shares it.
std::vector<std::size_t> first_of_each_file(const std::vector<std::string>& names) {
    std::vector<wide_string> files;
    files.reserve(names.size());
    for (const std::string& name : names) files.push_back(utf8_to_wide(windows_file_name(name)));
    return first_of_each_name(files);
}

std::optional<Finding> clash(std::size_t index, std::size_t first, const std::vector<std::string>& names) {
    if (first == index) return std::nullopt;
    const std::string& name = names[index];
    if (names[first] == name) {
        return make_finding(FindingId::entry_name_clash, about_entry(index),
                            platform::Message(Text::clash_same_name, {display_quoted(name)}));
    }
    return make_finding(FindingId::entry_name_clash, about_entry(index),
                        platform::Message(Text::clash_one_file, {display_quoted(names[first]), display_quoted(name)}));
}

// The path, quoted, with the user's name shown as its length.
platform::Message typical_path(const std::string& run_folder, std::string_view name) {
    const std::string after_user =
        std::string(kTempAfterUser) + kProductFolderName + "\\" + run_folder + "\\" + std::string(name);
    return platform::Message(Text::typical_path,
                             {std::string(kTempBeforeUser), std::to_string(kUserNameLength), display_text(after_user)});
}

Finding too_long_path(FindingSubject subject, platform::Message what, platform::Message path, std::size_t length) {
    return make_finding(FindingId::path_too_long, std::move(subject),
                        platform::Message(Text::path_too_long, {std::move(what), std::move(path),
                                                                std::to_string(length), std::to_string(kMaxPath)}));
}

// The run folder is one path component, product_name, "_" and the process
// identifier: too long for any file system with the longest identifier, or
// a device name, it cannot be created.
bool run_folder_fits(std::vector<Finding>& findings, const Metadata& metadata) {
    const FindingSubject subject = about_key(key_name(MetadataKey::product_name));
    const wide_string longest = run_folder_name(metadata, kLongestProcessId);
    if (longest.size() > kMaxComponent) {
        findings.push_back(
            make_finding(FindingId::run_folder_name_too_long, subject,
                         platform::Message(Text::run_folder_too_long, {std::to_string(longest.size())})));
        return false;
    }
    const std::string folder = platform::wide_to_utf8(run_folder_name(metadata, kTypicalProcessId));
    if (is_device_name(folder)) {
        const std::string shown = folder.substr(0, folder.rfind('_') + 1) + kPidPlaceholder;
        findings.push_back(make_finding(FindingId::run_folder_name_device, subject,
                                        platform::Message(Text::run_folder_device, {display_quoted(shown)})));
        return false;
    }
    return true;
}

// The command lines of the classic mode's two programs, started from the
// longest run folder a player may have (a user name of 20 characters, a
// process identifier of ten digits): one CreateProcess does not take fails
// to start for those players.
void check_command_lines(std::vector<Finding>& findings, const Metadata& metadata) {
    const LaunchSettings settings = interpret_settings(metadata);
    if (settings.native_mode) return;
    wide_string folder = utf8_to_wide(std::string(kTempBeforeUser) + std::string(kUserNameLength, 'u') +
                                      std::string(kTempAfterUser) + kProductFolderName + "\\");
    folder += run_folder_name(metadata, kLongestProcessId);
    folder.push_back('\\');
    const ClassicSettings& classic = settings.classic;
    const struct {
        MetadataKey key;
        const std::string& program;
        const std::string& arguments;
    } starts[] = {{MetadataKey::shield_args, classic.shield_name, classic.shield_args},
                  {MetadataKey::launcher_args, classic.launcher_name, classic.launcher_args}};
    for (const auto& start : starts) {
        const std::size_t units =
            quoted_command_line(folder + utf8_to_wide(start.program), utf8_to_wide(start.arguments)).size() + 1;
        if (units <= kMaxCommandLine) continue;
        findings.push_back(make_finding(
            FindingId::command_line_too_long, about_key(key_name(start.key)),
            platform::Message(Text::command_line_too_long, {std::string(key_name(start.key)), std::to_string(units),
                                                            std::to_string(kMaxCommandLine)})));
    }
}

void check_path_lengths(std::vector<Finding>& findings, const std::vector<std::string>& names,
                        const Metadata& metadata) {
    if (!run_folder_fits(findings, metadata)) return;
    check_command_lines(findings, metadata);
    const wide_string run_folder = run_folder_name(metadata, kTypicalProcessId);
    const std::string shown_folder = platform::wide_to_utf8(run_folder);
    const std::size_t folder = kTypicalTempLength + std::char_traits<char>::length(kProductFolderName) + 1 +
                               run_folder.size();
    const std::size_t config = folder + 1 + std::char_traits<char>::length(kRuntimeConfigName);
    if (config > kMaxPath) {
        findings.push_back(too_long_path(about_key(key_name(MetadataKey::product_name)),
                                         platform::verbatim(std::string(key_name(MetadataKey::product_name))),
                                         typical_path(shown_folder, kRuntimeConfigName), config));
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::size_t units = utf8_to_wide(names[index]).size();
        const std::size_t length = folder + 1 + units;
        if (length <= kMaxPath || units > kMaxComponent) continue;
        findings.push_back(too_long_path(about_entry(index),
                                         platform::Message(Text::entry_named, {display_quoted(names[index])}),
                                         typical_path(shown_folder, names[index]), length));
    }
}

}  // namespace

void check_entry_names(std::vector<Finding>& findings, const std::vector<std::string>& names,
                       const Metadata& metadata) {
    const std::vector<std::size_t> first = first_of_each_file(names);
    for (std::size_t index = 0; index < names.size(); ++index) {
        std::optional<Finding> problem = name_problem(index, names[index]);
        if (!problem) problem = hidden_character(index, names[index]);
        if (problem) findings.push_back(*problem);
        if (std::optional<Finding> shared = clash(index, first[index], names)) findings.push_back(*shared);
    }
    check_path_lengths(findings, names, metadata);
}

std::vector<std::size_t> first_of_each_name(const std::vector<wide_string>& names) {
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return platform::compare_file_names(names[a], names[b]) < 0;
    });
    std::vector<std::size_t> first(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool shared = i > 0 && platform::compare_file_names(names[order[i - 1]], names[order[i]]) == 0;
        first[order[i]] = shared ? first[order[i - 1]] : order[i];
    }
    return first;
}

bool same_windows_file(std::string_view a, std::string_view b) {
    return platform::same_file_name(utf8_to_wide(windows_file_name(a)), utf8_to_wide(windows_file_name(b)));
}

std::optional<std::string> same_file_other_name(const std::string& name, const std::vector<std::string>& names) {
    for (const std::string& other : names) {
        if (other != name && same_windows_file(other, name)) return other;
    }
    return std::nullopt;
}

}  // namespace tessarwick::client
