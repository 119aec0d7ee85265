/*
** The launcher's test (is_bare_entry_name) decides first, so the tool never
** disagrees with it; the Windows rules after it catch names the test lets
** through but the file system will not create, or creates under another
** name. Names are compared as Windows compares them (same_file_name).
*/
#include "client/entry_checks.h"

#include "client/launcher_messages.h"
#include "client/text_escape.h"
#include "config/runtime_config.h"
#include "package/entry_name.h"
#include "platform/file_name_case.h"
#include "platform/wide_to_utf8.h"
#include "workspace/run_folder_name.h"

#include <algorithm>
#include <filesystem>

namespace tessarwick::client {
namespace {

// The longest path the classic Windows calls take: MAX_PATH less its NUL.
// The run folder itself may be 12 shorter at most (room left for an 8.3
// name), which the runtime configuration's path in it always exceeds first.
constexpr std::size_t kMaxPath = 259;
// The limit on one file name, counted in UTF-16 units and not in bytes.
constexpr std::size_t kMaxComponent = 255;

// A typical player's temporary folder, with a user name of 20 characters
// (the longest Windows allows), and a process identifier of six digits.
constexpr std::string_view kTempBeforeUser = "C:\\Users\\";
constexpr std::string_view kTempAfterUser = "\\AppData\\Local\\Temp\\";
constexpr std::size_t kUserNameLength = 20;
// The prefix has 9 characters, the user name 20 and the rest 20, so the folder counts 49 with its
// closing backslash. Paths built on it must not add another separator.
constexpr std::size_t kTypicalTempLength = kTempBeforeUser.size() + kUserNameLength + kTempAfterUser.size();
constexpr std::uint32_t kTypicalProcessId = 123456;

// Only A to Z are changed, without regard to the locale; bytes of multi-byte UTF-8 characters pass
// through untouched.
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool has_character_windows_refuses(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, so
        // without the cast every name with a non-ASCII letter would be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, with any extension.
bool is_device_name(std::string_view name) {
    // The stem ends at the first dot, not the last: "NUL.tar.gz" gives "nul". Without a dot, find
    // returns npos and substr takes the whole name.
    std::string stem(name.substr(0, name.find('.')));
    std::transform(stem.begin(), stem.end(), stem.begin(), ascii_lower);
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
    // The length test keeps longer names free: "com1" is a device, while "com10" and "com0" are
    // not.
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// The name Windows gives the file: it drops trailing dots and spaces.
std::string_view windows_file_name(std::string_view name) {
    // "a.txt. " gives "a.txt", and a name of dots and spaces alone gives an empty view. The result
    // points into `name`, which must outlive it.
    const std::size_t last = name.find_last_not_of(". ");
    return last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1);
}

Finding name_error(std::size_t index, std::string_view name, const char* code, const std::string& problem) {
    return {Severity::error, code, about_entry(index), "entry " + display_quoted(name) + ": " + problem};
}

// Gives the first problem found, so the order of the tests decides the code: "aux." is reported as
// a device name and not for its trailing dot. The launcher's own test comes first, and the
// filesystem_error it may throw is reported as a name outside UTF-8. Nullopt means that no test
// objected.
std::optional<Finding> name_problem(std::size_t index, const std::string& name) {
    try {
        if (!is_bare_entry_name(name)) {
            return name_error(index, name, "entry-name-not-bare",
                              "the launcher accepts only a bare file name (not empty, \".\" or \"..\", no slash "
                              "or backslash, no drive colon); it would stop with " +
                                  quoted_failure(Failure::entry_wrong));
        }
    } catch (const std::filesystem::filesystem_error&) {
        return name_error(index, name, "entry-name-not-utf8",
                          "the launcher accepts only names in well-formed UTF-8; it would stop");
    }
    const std::string stops = "; the launcher would stop with " + quoted_failure(Failure::extraction_failed);
    if (has_character_windows_refuses(name)) {
        return name_error(index, name, "entry-name-invalid-character",
                          "Windows file names cannot hold control characters or any of < > : \" | ? *" + stops);
    }
    if (is_device_name(name)) {
        return name_error(index, name, "entry-name-device", "Windows reserves this name for a device" + stops);
    }
    // `stops` is left out here because Windows does create such a file, only under the shorter
    // name.
    if (windows_file_name(name).size() != name.size()) {
        return name_error(index, name, "entry-name-trailing-dot-or-space",
                          "Windows drops trailing dots and spaces, so the file would be named " +
                              display_quoted(windows_file_name(name)));
    }
    // The limit applies to UTF-16 units, so the UTF-8 size would mislead: a Chinese character of
    // three bytes is one unit, while a character outside the basic plane is two.
    const std::size_t units = utf8_to_wide(name).size();
    if (units > kMaxComponent) {
        return name_error(index, name, "entry-name-too-long",
                          std::to_string(units) + " UTF-16 units; Windows file names hold at most 255" + stops);
    }
    return std::nullopt;
}

// The name of each entry's file as Windows compares it, made once.
std::vector<wide_string> windows_files(const std::vector<std::string>& names) {
    std::vector<wide_string> files;
    for (const std::string& name : names) files.push_back(utf8_to_wide(windows_file_name(name)));
    return files;
}

// Looks only at earlier entries, so a pair is reported once, on the later of the two, and an entry
// gets at most one clash. The first match wins: for "A.txt", "a.txt", "a.txt" the third entry is
// reported against "A.txt", not against its exact double. `files` must match `names` index for
// index.
std::optional<Finding> clash(std::size_t index, const std::vector<std::string>& names,
                             const std::vector<wide_string>& files) {
    const std::string& name = names[index];
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
        if (names[earlier] == name) {
            return Finding{Severity::error, "entry-name-clash", about_entry(index),
                           "two entries are named " + display_quoted(name) + "; each entry needs a file of its own"};
        }
        if (platform::same_file_name(files[earlier], files[index])) {
            return Finding{Severity::error, "entry-name-clash", about_entry(index),
                           "entries " + display_quoted(names[earlier]) + " and " + display_quoted(name) +
                               " are one file on Windows, which ignores letter case and trailing dots and "
                               "spaces; the later would replace the earlier"};
        }
    }
    return std::nullopt;
}

// The path is for display only. Its placeholder takes 15 characters where the length counts 20 for
// the user name, so the length must be passed to too_long_path and not measured from this text.
std::string typical_path(const std::string& run_folder, std::string_view name) {
    return std::string(kTempBeforeUser) + "<" + std::to_string(kUserNameLength) + " characters>" +
           std::string(kTempAfterUser) + kProductFolderName + "\\" + run_folder + "\\" + std::string(name);
}

Finding too_long_path(FindingSubject subject, const std::string& what, const std::string& path, std::size_t length) {
    return {Severity::warning, "path-too-long", std::move(subject),
            what + ": in the run folder of a typical player, " + display_quoted(path) + " is " +
                std::to_string(length) + " characters long, beyond the classic limit of " + std::to_string(kMaxPath) +
                "; on such a machine Windows cannot create it, and the launcher would stop"};
}

// Adds warnings for paths over 259 characters, first for the runtime configuration and then for
// the entries in table order. The two are independent: a configuration path that is too long does
// not stop the entries from being checked.
void check_path_lengths(std::vector<Finding>& findings, const std::vector<std::string>& names,
                        const Metadata& metadata) {
    const wide_string run_folder = run_folder_name(metadata, kTypicalProcessId);
    const std::string shown_folder = platform::wide_to_utf8(run_folder);
    // The temporary folder already ends in a backslash, so the 1 is the separator between product
    // folder and run folder. The separator after the run folder is added below, for each file.
    const std::size_t folder = kTypicalTempLength + std::char_traits<char>::length(kProductFolderName) + 1 +
                               run_folder.size();
    const std::size_t config = folder + 1 + std::char_traits<char>::length(kRuntimeConfigName);
    if (config > kMaxPath) {
        findings.push_back(too_long_path(about_key("product_name"), "product_name",
                                         typical_path(shown_folder, kRuntimeConfigName), config));
    }
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::size_t units = utf8_to_wide(names[index]).size();
        const std::size_t length = folder + 1 + units;
        // A path of exactly 259 passes and 260 is reported. A name over 255 units is skipped,
        // since name_problem already gives an error for it.
        if (length <= kMaxPath || units > kMaxComponent) continue;
        findings.push_back(too_long_path(about_entry(index), "entry " + display_quoted(names[index]),
                                         typical_path(shown_folder, names[index]), length));
    }
}

}  // namespace

// Both tests run on each name, so one entry may get two findings, its own problem before its
// clash. Path warnings follow after all the names.
void check_entry_names(std::vector<Finding>& findings, const std::vector<std::string>& names,
                       const Metadata& metadata) {
    const std::vector<wide_string> files = windows_files(names);
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (std::optional<Finding> problem = name_problem(index, names[index])) findings.push_back(*problem);
        if (std::optional<Finding> shared = clash(index, names, files)) findings.push_back(*shared);
    }
    check_path_lengths(findings, names, metadata);
}

std::optional<std::string> same_file_other_name(const std::string& name, const std::vector<std::string>& names) {
    const wide_string file = utf8_to_wide(windows_file_name(name));
    for (const std::string& other : names) {
        // Exact copies are skipped, so for "Setup.exe" the list "Setup.exe", "setup.exe" gives
        // "setup.exe". Both sides lose their trailing dots and spaces before they are compared.
        if (other != name && platform::same_file_name(utf8_to_wide(windows_file_name(other)), file)) return other;
    }
    return std::nullopt;
}

}  // namespace tessarwick::client
