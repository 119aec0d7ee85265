/*
** Every check reads the metadata through the launcher's own parser and
** readers, so a finding describes what the launcher will really do. Lines
** are split as the parser splits them and each is parsed on its own, which
** shows what the parsed map hides: a key given twice.
*/
#include "client/metadata_checks.h"

#include "app/classic_settings.h"
#include "client/entry_checks.h"
#include "client/launcher_keys.h"
#include "client/launch_settings.h"
#include "client/launcher_messages.h"
#include "client/route_values.h"
#include "client/text_escape.h"
#include "config/route_sections.h"
#include "package/metadata.h"
#include "pe/program_head.h"
#include "pe/version_resource.h"

#include <algorithm>
#include <map>

namespace tessarwick::client {
namespace {

// In UTF-8 this mark is three bytes long. It is not a blank that normalised_key() trims, so it
// gets a check of its own on the raw text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Settings read as booleans. switch_value() checks each of them in this order, so the order here
// is the order of their findings.
constexpr std::string_view kSwitches[] = {"agent_enabled", "cleanup", "native_mode"};

// The words an operator writes for "off": they read as false, as meant.
constexpr std::string_view kFalseWords[] = {"0", "false", "no", "off"};

// Texts Windows shows in the client's properties (its version information).
constexpr std::string_view kShownTexts[] = {"company_name",      "copyright",     "file_description",
                                            "original_filename", "internal_name", "version"};

// Compares whole texts exactly, so letter case and blanks count. `Words` can be a plain array or a
// container, since std::begin and std::end take both.
template <typename Words>
bool is_one_of(std::string_view text, const Words& words) {
    return std::find(std::begin(words), std::end(words), text) != std::end(words);
}

// A text shorter than the prefix is no match: substr() clips at the end and the shorter piece
// compares unequal, so callers need no length check.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Trims spaces and tabs at both ends and lowers ASCII letters only, without regard to the locale:
// " Version" becomes "version". Blanks inside the key stay. The result is for guessing what was
// meant; messages still quote the key as it was written.
std::string normalised_key(std::string_view key) {
    const std::size_t first = key.find_first_not_of(" \t");
    // A key of blanks alone has no first character to cut from, so it becomes an empty text.
    if (first == std::string_view::npos) return {};
    const std::size_t last = key.find_last_not_of(" \t");
    std::string out(key.substr(first, last - first + 1));
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// Edits (insert, delete, replace, swap two neighbours) from `a` to `b`,
// in three rows of `b`'s length: `a` may be any key of the text, `b` is a
// known key.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // `previous` is the row for one character of `a` less, `before` for two less. `before` holds
    // nothing useful in the first round, which is why the swap case below waits for i > 1.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    // Row 0: reaching the first j characters of `b` from nothing takes j inserts.
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three choices are, in order, dropping a character of `a`, inserting one of `b`,
            // and replacing one, which is free when the two are equal.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // Two crossed neighbours count as one edit instead of two replacements. For "verison"
            // and "version" at i = 5, j = 5, the letters "is" and "si" cross, so the cell becomes
            // before[3] + 1 = 0 + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // The two swaps rotate the rows without copying: `previous` becomes the row just filled,
        // `before` the one ahead of it, and `current` takes the oldest, which the next round
        // overwrites.
        before.swap(previous);
        previous.swap(current);
    }
    // The last filled row was rotated into `previous`. With an empty `a` the loop never ran and
    // this is row 0, giving b.size() inserts.
    return previous[b.size()];
}

// Whether `a` lies fewer than `limit` edits from `b`; lengths that differ by
// `limit` or more cannot.
bool within(std::string_view a, std::string_view b, std::size_t limit) {
    // The sizes are unsigned, so the smaller is taken from the larger to keep the difference from
    // wrapping. Testing the gap first also spares the whole table for a key far longer than a
    // known one.
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    return gap < limit && edit_distance(a, b) < limit;
}

// The known key `key` is most likely a misspelling of, or empty: one edit
// for short keys, two for longer ones.
std::string_view meant_key(std::string_view key) {
    std::string_view best;
    // The limit is exclusive, as within() takes it: 2 allows one edit and 3 allows two. A short
    // key gets less room because two edits could turn it into an unrelated one.
    std::size_t limit = key.size() < 6 ? 2 : 3;
    for (const std::string_view known : kLauncherKeys) {
        if (!within(key, known, limit)) continue;
        best = known;
        // Narrows the search to strictly closer keys from here on, so the nearest one wins, and
        // among equally near ones the first in kLauncherKeys. After a match at distance 2, only a
        // distance of 0 or 1 replaces it.
        limit = edit_distance(key, known);
    }
    return best;
}

bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What shows the text to be UTF-16, or empty: a byte-order mark, or a NUL
// byte between two ASCII letters, as UTF-16 puts one beside each of them.
std::string utf16_sign(std::string_view text) {
    if (starts_with(text, "\xFF\xFE")) return "byte-order mark FF FE";
    if (starts_with(text, "\xFE\xFF")) return "byte-order mark FE FF";
    // The search starts at 1 so that text[at - 1] exists, and stops before the last byte so that
    // text[at + 1] does. Both byte orders are found: "a", NUL, "b" occurs in either. A lone NUL
    // next to a digit or a line end is not taken as a sign.
    for (std::size_t at = text.find('\0', 1); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('\0', at + 1)) {
        if (is_ascii_letter(text[at - 1]) && is_ascii_letter(text[at + 1])) return "NUL bytes between its letters";
    }
    return {};
}

// The first line (from 1) holding a carriage return with text after it:
// the parser ends lines at line feeds alone, and removes one carriage
// return at the end.
std::size_t carriage_return_inside(std::string_view text) {
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // find() gives npos, the largest size, when no line feed is left, so the minimum makes the
        // end of the text the end of the last line.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t at = line.find('\r');
        // Looks past the whole run of carriage returns, so a line ending in one or several of them
        // is not reported, while "a\rb" is, because "b" follows.
        if (at != std::string_view::npos && line.find_first_not_of('\r', at) != std::string_view::npos) return number;
        // Steps over the line feed. After a last line without one, `start` lies beyond the size
        // and the loop ends.
        start = end + 1;
    }
    return 0;
}

// The first of the leading dotted numbers of `version` that is above
// 65535, where pe::parse_version_numbers stops reading, or empty.
std::string_view oversized_version_part(std::string_view version) {
    std::size_t at = 0;
    // Looks at four parts at most, the number pe::VersionNumbers holds, so a fifth number may be
    // of any size.
    for (int part = 0; part < 4; ++part) {
        const std::size_t end = std::min(version.find_first_not_of("0123456789", at), version.size());
        const std::string_view digits = version.substr(at, end - at);
        // No digits at this place, as in "abc" or after the dot of "1.", means that the dotted
        // numbers have ended without one too large.
        if (digits.empty()) return {};
        // Leading zeros are skipped before counting digits, so "00065535" counts as five digits
        // and passes.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        // Compares text rather than converting, so that no length of number can overflow. Two
        // texts of five digits order as their numbers do: in "1.70000.3" the second part gives
        // "70000" > "65535" and is returned, with any leading zeros it was written with.
        if (digits.size() - first > 5 || (digits.size() - first == 5 && digits.substr(first) > "65535")) return digits;
        if (end == version.size() || version[end] != '.') return {};
        at = end + 1;
    }
    return {};
}

std::string dotted(const pe::VersionNumbers& numbers) {
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." + std::to_string(numbers[2]) + "." +
           std::to_string(numbers[3]);
}

// A port as the agent takes it: a decimal number from 1 to 65535.
// The text of every entry line with its line number (from 1), in order.
struct KeyLine {
    std::string key;
    std::size_t line = 0;
};

// Runs the parser on one line at a time, so each result holds the key of that line alone and the
// number beside it can be reported. A key given twice therefore appears twice here.
std::vector<KeyLine> key_lines(std::string_view text) {
    std::vector<KeyLine> lines;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Counted before parsing, so lines that yield no entry still count and the numbers match
        // those an editor shows.
        ++number;
        const Metadata one = parse_metadata(text.substr(start, end - start));
        if (!one.empty()) lines.push_back({one.begin()->first, number});
        start = end + 1;
    }
    return lines;
}

// Holds what the checks share: the list they append to, the parsed map and the packaged entries.
// All three are references, so the checker must not outlive what it was built from. Apart from
// `findings` the checks change nothing and do not depend on each other's results. Members are
// filled in this order by check_metadata().
struct Checker {
    std::vector<Finding>& findings;
    const Metadata& metadata;
    const std::vector<EntryDescription>& entries;

    // For metadata the launcher still runs with, though perhaps not as the operator meant; fail()
    // is for a text it cannot use, a run folder Windows cannot create and a program that will not
    // start.
    void warn(const char* code, FindingSubject subject, std::string message) {
        findings.push_back({Severity::warning, code, std::move(subject), std::move(message)});
    }

    void fail(const char* code, FindingSubject subject, std::string message) {
        findings.push_back({Severity::error, code, std::move(subject), std::move(message)});
    }

    // Null means that the key is absent, which is different from a key with an empty value. The
    // pointer leads into `metadata` and stays good as long as the map does.
    const std::string* value(std::string_view key) const {
        const auto found = metadata.find(key);
        return found == metadata.end() ? nullptr : &found->second;
    }

    // Works on the raw bytes, before any question of keys. The UTF-16 test comes first because
    // such a text would also set off the tests after it, with findings that miss the cause. The
    // return leaves this method only; the other checks still run.
    void text_as_a_whole(std::string_view text) {
        if (const std::string sign = utf16_sign(text); !sign.empty()) {
            fail("metadata-utf16", about_metadata(),
                 "the metadata is UTF-16 (" + sign +
                     "), which the launcher does not read: it would find no key, and every setting would take its "
                     "default; save the file as UTF-8 (in Notepad: Save as, Encoding \"UTF-8\"; Windows "
                     "PowerShell's \">\" writes UTF-16, so let the tool write the file: init --output FILE)");
            return;  // its bytes say nothing more of the text
        }
        if (!is_well_formed_utf8(text)) {
            const std::size_t bad = well_formed_utf8_prefix(text);
            const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + bad, '\n'));
            warn("metadata-not-utf8", about_metadata(),
                 "the metadata is not UTF-8 (first at line " + std::to_string(line) + ", byte " +
                     display_text(text.substr(bad, 1)) +
                     "); the launcher shows such texts with replacement characters: save the file as UTF-8");
        }
        if (starts_with(text, kByteOrderMark)) {
            warn("metadata-byte-order-mark", about_metadata(),
                 "the metadata starts with a UTF-8 byte-order mark; the launcher reads it as part of the first key");
        }
        if (const std::size_t line = carriage_return_inside(text); line != 0) {
            warn("line-end-carriage-return", about_metadata(),
                 "line " + std::to_string(line) +
                     " holds a carriage return that does not end it (lines ended by carriage returns alone, as old "
                     "Mac editors write them): the launcher ends lines at line feeds only, and reads the text after "
                     "it as part of the same value; save the file with Windows (CR LF) or Unix (LF) line ends");
        }
    }

    // Needs the text itself, as the parsed map keeps one value for a key. Collecting in a std::map
    // puts the findings in key order, while the line numbers of each key stay ascending, so back()
    // is the last line, the one that counts.
    void repeated_keys(std::string_view text) {
        std::map<std::string, std::vector<std::size_t>> lines_of;
        for (const KeyLine& line : key_lines(text)) lines_of[line.key].push_back(line.line);
        for (const auto& [key, lines] : lines_of) {
            if (lines.size() < 2) continue;
            std::string where;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                where += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
            }
            warn("key-repeated", about_key(key),
                 "key " + display_quoted(key) + " is given on lines " + where + "; the launcher uses the last, line " +
                     std::to_string(lines.back()));
        }
    }

    // Goes from the surest explanation to the weakest and gives at most one finding for a key:
    // right but for case or blanks, then a route entry with a damaged prefix, then a near miss. A
    // key that resembles nothing known is passed over in silence.
    void key_spelling(const std::string& key) {
        if (is_one_of(key, kLauncherKeys) || starts_with(key, kRoutePrefix)) return;
        const std::string normal = normalised_key(key);
        if (is_one_of(normal, kLauncherKeys)) {
            warn("key-not-exact", about_key(key),
                 "key " + display_quoted(key) + " is not \"" + normal +
                     "\": keys are exact (letter case and spaces count), so the launcher ignores it");
        } else if (starts_with(normal, kRoutePrefix) ||
                   within(normal.substr(0, normal.find('.') + 1), kRoutePrefix, 2)) {
            warn("route-prefix-not-exact", about_key(key),
                 "key " + display_quoted(key) +
                     " is not a route entry: the prefix is exactly \"route.\", so the launcher ignores it");
        } else if (const std::string_view meant = meant_key(normal); !meant.empty()) {
            // The launcher's keys are tried last, so a key that looks like a route entry is not
            // also matched against them.
            warn("key-misspelt", about_key(key),
                 "key " + display_quoted(key) + " is not one the launcher reads; did you mean \"" +
                     std::string(meant) + "\"? The launcher ignores it");
        }
    }

    // Reports a value that reads as false without being a word for it, such as "enabled". An
    // absent switch is no finding. parse_bool() is the launcher's own reader, so the words it
    // takes as true need no list here; the words for false must match kFalseWords exactly.
    void switch_value(std::string_view key) {
        const std::string* found = value(key);
        if (found == nullptr || parse_bool(*found, false) || is_one_of(*found, kFalseWords)) return;
        warn("switch-not-truth-word", about_key(key),
             std::string(key) + "=" + display_quoted(*found) +
                 " is not a truth word (\"1\", \"true\", \"yes\", \"on\"); the launcher reads it as false");
    }

    // Tells three cases apart: text that gives no number, a number cut to 0, and a plain 0, which
    // is a valid wish for no wait.
    void shield_wait() {
        const std::string* found = value("shield_wait_ms");
        if (found == nullptr) return;
        const std::optional<std::uint32_t> pause = requested_shield_wait_ms(*found);
        if (!pause) {
            // Reaching 0 from a text with a digit other than 0 means that the reader raised a
            // negative number to 0: "-5" is reported, while "0" and "000" are not.
            warn("shield-wait-unusable", about_key("shield_wait_ms"),
                 "shield_wait_ms=" + display_quoted(*found) +
                     " is not a whole number of milliseconds in the 32-bit range; the launcher waits 500 ms");
        } else if (*pause == 0 && found->find_first_of("123456789") != std::string::npos) {
            warn("shield-wait-negative", about_key("shield_wait_ms"),
                 "shield_wait_ms=" + display_quoted(*found) + " is negative; the launcher reads it as 0 and does not wait");
        }
    }

    void launch_order() {
        const std::string* found = value("launch_order");
        // Compared character for character, so a blank after the comma or a capital letter is
        // reported too.
        if (found == nullptr || *found == "shield,launcher" || *found == "launcher,shield") return;
        warn("launch-order-not-exact", about_key("launch_order"),
             "launch_order=" + display_quoted(*found) +
                 " is neither \"shield,launcher\" nor \"launcher,shield\" exactly; the launcher starts the shield "
                 "program first");
    }

    // Gives one finding at most. The oversized part is looked for first, because it explains a
    // result of zeros better than the more general message below would.
    void version() {
        const std::string* found = value("version");
        if (found == nullptr) return;
        const pe::VersionNumbers numbers = pe::parse_version_numbers(*found);
        if (const std::string_view part = oversized_version_part(*found); !part.empty()) {
            warn("version-part-too-large", about_key("version"),
                 "version=" + display_quoted(*found) + ": " + display_text(part) +
                     " is above 65535, the most a part of Windows' numeric version holds; the client's numeric "
                     "version becomes " +
                     dotted(numbers));
            return;
        }
        if (numbers != pe::VersionNumbers{} || (!found->empty() && (*found)[0] == '0')) return;
        warn("version-not-numeric", about_key("version"),
             "version=" + display_quoted(*found) +
                 " does not begin with dotted numbers (each at most 65535); the client's numeric version becomes "
                 "0.0.0.0");
    }

    // The same flaw weighs differently by key: in product_name it is an error because a folder
    // takes that name, in the texts shown to people it is a warning.
    void control_characters() {
        const auto has_control = [](const std::string& text) { return has_control_character(text); };
        if (const std::string* name = value("product_name"); name != nullptr && has_control(*name)) {
            fail("control-character", about_key("product_name"),
                 "product_name=" + display_quoted(*name) +
                     " holds a control character; Windows cannot create the run folder named after it, so the "
                     "launcher would stop");
        }
        for (const std::string_view key : kShownTexts) {
            const std::string* text = value(key);
            if (text == nullptr || !has_control(*text)) continue;
            warn("control-character", about_key(key),
                 std::string(key) + "=" + display_quoted(*text) +
                     " holds a control character, which Windows shows in the client's properties as it is");
        }
    }

    // The classic mode removes the run folder once the program it waits for
    // ends, while the one started first may still run from it.
    void cleanup() {
        // Asks the launcher's own interpretation instead of the raw values, so defaults and the
        // launch order are already settled. Nothing is reported in native mode or with cleanup
        // off.
        const LaunchSettings settings = interpret_settings(metadata);
        if (settings.native_mode || !settings.classic.cleanup) return;
        const ClassicSettings& classic = settings.classic;
        const std::string shield = "the shield program " + display_quoted(classic.shield_name);
        const std::string launcher = "the game launcher " + display_quoted(classic.launcher_name);
        // The launcher waits for the program started second. With launch_order=launcher,shield
        // that is the shield program, and the game launcher is the one that may still be running.
        const std::string& waited = classic.launcher_first ? shield : launcher;
        const std::string& first = classic.launcher_first ? launcher : shield;
        warn("cleanup-classic-mode", about_key("cleanup"),
             "cleanup is true in the classic mode: the launcher removes the run folder as soon as " + waited +
                 " ends; if " + first +
                 ", started first, still runs from it then (as shield programs usually do), the removal fails and "
                 "players see a file-system error and exit code 1. It is safe only when " +
                 first + " has always ended by then");
    }

    // Looks for NUL alone, since that character ends a command line on Windows; other control
    // characters are not reported for these two keys.
    void arguments() {
        for (const std::string_view key : {std::string_view("launcher_args"), std::string_view("shield_args")}) {
            const std::string* text = value(key);
            if (text == nullptr || text->find('\0') == std::string::npos) continue;
            warn("nul-in-arguments", about_key(key),
                 std::string(key) + "=" + display_quoted(*text) +
                     " holds a NUL byte; Windows cuts the command line there");
        }
    }

    // For entries the launcher keeps despite the problem, as the end of the message says. Entries
    // it leaves out, with an empty name or a wrong number of fields, go through warn() with their
    // own wording.
    void route_warning(const char* code, const std::string& key, const std::string& problem) {
        warn(code, about_key(key),
             "route entry " + display_quoted(key) + ": " + problem +
                 "; the launcher passes it on unchecked, so the agent is what fails");
    }

    // Needs exactly five fields, which routes() makes sure of before the call, as they are indexed
    // here without a check. Each field is tested by itself, so one entry can give several
    // findings.
    void route_fields(const std::string& key, const std::vector<std::string_view>& fields) {
        if (!usable_service_id(fields[0])) {
            route_warning("route-service-id-invalid", key,
                          "service_id " + display_quoted(fields[0]) + " is not a whole number");
        }
        if (!usable_protocol(fields[1])) {
            route_warning("route-protocol-unknown", key,
                          "protocol " + display_quoted(fields[1]) + " is neither \"tcp\" nor \"udp\"");
        }
        // Fields 2 and 3 are the two ports and follow the same rule; the index only picks the name
        // shown.
        for (const std::size_t field : {std::size_t{2}, std::size_t{3}}) {
            if (usable_port(fields[field])) continue;
            route_warning("route-port-invalid", key,
                          std::string(field == 2 ? "node_port " : "server_port ") + display_quoted(fields[field]) +
                              " is not a port number from 1 to 65535");
        }
        if (!usable_enabled_flag(fields[4])) {
            route_warning("route-enabled-not-boolean", key,
                          "enabled " + display_quoted(fields[4]) + " is neither \"true\" nor \"false\"");
        }
    }

    void routes() {
        // The map is sorted, so the keys with the prefix stand side by side: start at the first
        // that is not below the prefix and stop at the first without it.
        for (auto entry = metadata.lower_bound(kRoutePrefix); entry != metadata.end(); ++entry) {
            const std::string& key = entry->first;
            if (!starts_with(key, kRoutePrefix)) break;
            const std::string_view name = std::string_view(key).substr(kRoutePrefix.size());
            if (name.empty()) {
                warn("route-name-empty", about_key(key),
                     "route entry \"route.\" has an empty name; the launcher leaves it out");
                continue;
            }
            // A bad name does not end the entry's checks: the launcher still writes the section,
            // so the fields are worth checking as well.
            if (!usable_route_name(name)) {
                route_warning("route-name-character", key,
                              "its name holds a space, a control character, a quote, a backslash, a colon or a "
                              "bracket, which the agent may not read back from the section header the launcher "
                              "writes for it, " +
                                  display_quoted("[route:" + std::string(name) + "]"));
            }
            const std::vector<std::string_view> fields = split_route_fields(entry->second);
            if (fields.size() != 5) {
                warn("route-field-count", about_key(key),
                     "route entry " + display_quoted(key) + " has " + std::to_string(fields.size()) +
                         " fields, not 5 (service_id,protocol,node_port,server_port,enabled); the launcher leaves "
                         "it out");
                continue;
            }
            route_fields(key, fields);
        }
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const EntryDescription& entry : entries) out.push_back(entry.name);
        return out;
    }

    // The entry whose file the launcher will start for `name`: the last of that name.
    const EntryDescription* packaged(std::string_view name, std::size_t& index) const {
        // Runs backwards because the last entry of a name wins. The decrement in the condition
        // lets an unsigned index stop after 0. `index` is written only on a match, so callers look
        // at the result first.
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].name == name) {
                index = i;
                return &entries[i];
            }
        }
        return nullptr;
    }

    // Empty when no packaged name comes close, so it can be put into a message without a test.
    std::string case_hint(const std::string& name) const {
        const std::optional<std::string> other = same_file_other_name(name, names());
        if (!other) return {};
        // Names of equal length are described as differing in case; a different length means that
        // more than case sets them apart.
        const char* how = other->size() == name.size() ? "differs in letter case" : "is the same file on Windows";
        return " (the packaged " + display_quoted(*other) + " " + how + "; the launcher looks names up exactly)";
    }

    // How a setting is shown: its value, or "absent" with the default it gets.
    std::string setting(std::string_view key, std::string_view shown) const {
        // `shown` is the value in force, which may be a default, so the map is asked whether the
        // key was given at all.
        const std::string text = std::string(key) + " " + display_quoted(shown);
        return metadata.count(key) != 0 ? text : text + " (default)";
    }

    // One program the launcher starts: packaged, and a Windows program.
    void program(const char* missing_code, std::string_view key, const std::string& name, const std::string& stops) {
        std::size_t index = 0;
        const EntryDescription* entry = packaged(name, index);
        if (entry == nullptr) {
            fail(missing_code, about_key(key),
                 setting(key, name) + " names no packaged file" + case_hint(name) + "; " + stops);
            return;
        }
        // Judges by the first bytes kept of the file and its full size. An empty text means no
        // objection.
        const std::string problem = pe::program_head_problem(entry->head, entry->size);
        if (problem.empty()) return;
        fail(entry->size == 0 ? "program-empty" : "program-not-executable", about_entry(index),
             "entry " + display_quoted(name) + ", named by " + std::string(key) + ": " + problem +
                 "; Windows will not start it");
    }

    // Follows the launcher's choice of mode: native mode needs the agent alone, classic mode the
    // launcher and the shield, and the agent only when enabled. An empty package gets its own
    // warning, and the missing programs are then still reported one by one.
    void programs() {
        const LaunchSettings settings = interpret_settings(metadata);
        if (entries.empty()) {
            warn("no-programs", about_entries(), "the client packages no programs");
        }
        if (settings.native_mode) {
            program("agent-missing", "agent_name", settings.native_agent,
                    "the launcher will stop with " + quoted_failure(Failure::agent_missing));
            return;
        }
        const ClassicSettings& classic = settings.classic;
        if (classic.launcher_name == classic.shield_name) {
            warn("launcher-is-shield", about_key("launcher_name"),
                 setting("launcher_name", classic.launcher_name) + " is also " +
                     setting("shield_name", classic.shield_name) +
                     ": the launcher starts that one program twice, as the shield program and as the game launcher");
        }
        const std::string stops = "the launcher will stop with " + quoted_failure(Failure::programs_missing);
        program("program-missing", "launcher_name", classic.launcher_name, stops);
        program("program-missing", "shield_name", classic.shield_name, stops);
        if (!classic.agent_enabled) return;
        // Caught here because looking up an empty name would give a message about a file that has
        // no name.
        if (classic.agent_name.empty()) {
            fail("agent-missing", about_key("agent_name"),
                 "agent_enabled is true but agent_name is empty or absent; the launcher starts no agent");
            return;
        }
        program("agent-missing", "agent_name", classic.agent_name,
                "agent_enabled is true, but the launcher starts no agent");
    }
};

}  // namespace

// Parses once and lets each check append to `findings`, so the order of the calls is the order in
// which findings appear. Findings already in the list are kept. The first two checks take the raw
// text, the others the parsed map.
void check_metadata(std::vector<Finding>& findings, std::string_view text,
                    const std::vector<EntryDescription>& entries) {
    const Metadata metadata = parse_metadata(text);
    Checker checker{findings, metadata, entries};
    checker.text_as_a_whole(text);
    checker.repeated_keys(text);
    // The map holds each key once, so a repeated misspelling gives one finding here.
    for (const auto& entry : metadata) checker.key_spelling(entry.first);
    for (const std::string_view key : kSwitches) checker.switch_value(key);
    checker.shield_wait();
    checker.launch_order();
    checker.version();
    checker.cleanup();
    checker.control_characters();
    checker.arguments();
    checker.routes();
    checker.programs();
}

}  // namespace tessarwick::client
