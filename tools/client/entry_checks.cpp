/*
** The launcher's test (is_bare_entry_name) decides first, so the tool never
** disagrees with it; the Windows rules after it only catch names the test
** lets through but the file system will not create.
*/
#include "client/entry_checks.h"

#include "package/entry_name.h"
#include "client/text_escape.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace tessarwick::pack {
namespace {

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), ascii_lower);
    return out;
}

bool has_character_windows_refuses(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices, with any extension.
bool is_device_name(std::string_view name) {
    const std::string stem = ascii_lowered(name.substr(0, name.find('.')));
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul") return true;
    return stem.size() == 4 && (stem.compare(0, 3, "com") == 0 || stem.compare(0, 3, "lpt") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ascii_lowered(a) == ascii_lowered(b);
}

std::string entry_name_problem(std::string_view name) {
    try {
        if (!is_bare_entry_name(name)) {
            return "the launcher accepts only a bare file name (not empty, \".\" or \"..\", no slash or "
                   "backslash, no drive colon)";
        }
    } catch (const std::filesystem::filesystem_error&) {
        return "the launcher accepts only names in well-formed UTF-8";
    }
    if (has_character_windows_refuses(name)) {
        return "Windows file names cannot hold control characters or any of < > : \" | ? *";
    }
    if (is_device_name(name)) return "Windows reserves this name for a device";
    return {};
}

std::vector<std::string> entry_name_clashes(const std::vector<std::string>& names) {
    std::vector<std::string> clashes;
    std::map<std::string, std::string> first_by_folded;
    for (const std::string& name : names) {
        const auto [earlier, inserted] = first_by_folded.emplace(ascii_lowered(name), name);
        if (inserted) continue;
        if (earlier->second == name) {
            clashes.push_back("two entries are named " + display_quoted(name));
        } else {
            clashes.push_back("entries " + display_quoted(earlier->second) + " and " + display_quoted(name) +
                              " differ only in letter case and would be one file on Windows");
        }
    }
    return clashes;
}

}  // namespace tessarwick::pack
