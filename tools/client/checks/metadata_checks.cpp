/*
** Every check reads the metadata through the launcher's own parser and
** readers, so a finding describes what the launcher will really do. Lines
** are split as the parser splits them and each is parsed on its own, which
** shows what the parsed map hides: a key given twice.
*/
#include "client/checks/metadata_checks.h"

#include "app/classic_settings.h"
#include "client/checks/entry_checks.h"
#include "client/checks/finding_codes.h"
#include "client/checks/launch_settings.h"
#include "client/checks/launcher_keys.h"
#include "client/checks/route_values.h"
#include "client/text/client_texts.h"
#include "client/text/launcher_messages.h"
#include "client/text/text_escape.h"
#include "client/text/utf16_sign.h"
#include "config/metadata_keys.h"
#include "config/route_sections.h"
#include "package/metadata.h"
#include "pe/program_head.h"
#include "pe/version_resource.h"

#include <algorithm>
#include <map>

namespace tessarwick::client {
namespace {

// Turns one client's metadata text into findings. check_metadata parses the text, interprets the
// settings once and hands both, with the packaged entries, to a Checker whose members it calls one
// after another. Those members share the findings list and append to it, so the order of calls is
// the order an operator reads. text_as_a_whole and repeated_keys work on the raw text, since the
// parsed map no longer shows lines or encoding; the later members work on the map, the settings
// and the entries. The free functions before Checker keep no state and do the text work: splitting
// lines, measuring spelling and judging version parts.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The words an operator writes for "off": they read as false, as meant.
constexpr std::string_view kFalseWords[] = {"0", "false", "no", "off"};

// The longest pause between the two programs that still looks deliberate:
// beyond a minute, players take the client for one that does not start.
constexpr std::uint32_t kLongestShieldWaitMs = 60'000;

// The known keys of one kind, in name order.
std::vector<std::string_view> keys_of_kind(KeyKind kind) {
    // Dereferences the lookup unchecked, which relies on kLauncherKeys being built from the same
    // table, kMetadataKeys. Names from any other source need a test first.
    std::vector<std::string_view> keys;
    for (const std::string_view key : kLauncherKeys) {
        if (key_row(*metadata_key(key)).kind == kind) keys.push_back(key);
    }
    return keys;
}

// Compares exactly, byte for byte, with case and blanks counting. It takes whatever std::begin
// accepts, so plain arrays, std::array and the client's own list of set keys all fit.
template <typename Words>
bool is_one_of(std::string_view text, const Words& words) {
    return std::find(std::begin(words), std::end(words), text) != std::end(words);
}

// substr cuts the count to what is there, so a text shorter than the prefix simply compares
// unequal and needs no length test.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Strips spaces and tabs from both ends and lowers A to Z, so " Some_Key" becomes "some_key". A
// key of blanks alone gives an empty string.
std::string normalised_key(std::string_view key) {
    const std::size_t first = key.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = key.find_last_not_of(" \t");
    std::string out(key.substr(first, last - first + 1));
    // Lowers ASCII letters by hand: the result does not hang on the locale, and the bytes of
    // longer UTF-8 sequences stay as they are.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

// Edits (insert, delete, replace, swap two neighbours) from `a` to `b`,
// in three rows of `b`'s length: `a` may be any key of the text, `b` is a
// known key.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // While row i is worked out, `current` is row i, `previous` row i - 1 and `before` row i - 2.
    // The third row is there only for the swap of two neighbours, which looks two rows back.
    std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    // Row 0: from an empty beginning of `a`, reaching the first j characters of `b` takes j
    // inserts.
    for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // The three choices are to delete from `a`, to insert from `b`, and to keep or replace
            // the character, which costs 0 when both are alike.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            // A swap counts as one edit instead of two. For "ab" against "ba" the line above gives
            // 2 in the last cell, while before[0] + 1 gives 1. The tests on i and j keep the
            // indexes from going below zero, and keep `before` from being read until it holds a
            // real row.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        // Moves the rows on by one without copying. `current` is left with the oldest row, which
        // the next pass overwrites from index 0 to the end.
        before.swap(previous);
        previous.swap(current);
    }
    // The last row has already been swapped into `previous`. With an empty `a` the loop never
    // runs, and row 0 gives the length of `b`.
    return previous[b.size()];
}

// Whether `a` lies fewer than `limit` edits from `b`; lengths that differ by
// `limit` or more cannot.
bool within(std::string_view a, std::string_view b, std::size_t limit) {
    // Subtracts the smaller length from the larger, as the unsigned difference would otherwise
    // wrap. Testing this gap first spares very long keys the whole table.
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    return gap < limit && edit_distance(a, b) < limit;
}

// The known key `key` is most likely a misspelling of, or empty: one edit
// for short keys, two for longer ones.
std::string_view meant_key(std::string_view key) {
    std::string_view best;
    // The limit is exclusive, as in within: 2 allows one edit and 3 allows two. The length that
    // counts is that of the key as given, so five characters allow one edit and six allow two.
    std::size_t limit = key.size() < 6 ? 2 : 3;
    for (const std::string_view known : kLauncherKeys) {
        if (!within(key, known, limit)) continue;
        best = known;
        // Lowering the limit to the distance just found means a later key must be strictly nearer
        // to replace this one. Of two equally near keys, the first in name order stays.
        limit = edit_distance(key, known);
    }
    return best;
}

// "1, 2 and 5".
platform::Message listed(const std::vector<std::size_t>& numbers) {
    // Needs at least two numbers, since size() - 2 would wrap with fewer; repeated_keys skips
    // shorter lists before it calls. The message is built from its end: 1, 2, 5 starts as the pair
    // 2 and 5, and the loop then puts 1 in front.
    platform::Message list(Text::list_and,
                           {std::to_string(numbers[numbers.size() - 2]), std::to_string(numbers.back())});
    // The test comes before the decrement, so the unsigned index stops after 0 without wrapping.
    // With two numbers the loop does not run.
    for (std::size_t i = numbers.size() - 2; i-- > 0;) {
        list = platform::Message(Text::list_comma, {std::to_string(numbers[i]), std::move(list)});
    }
    return list;
}

// The first line (from 1) holding a carriage return with text after it:
// the parser ends lines at line feeds alone, and removes one carriage
// return at the end.
std::size_t carriage_return_inside(std::string_view text) {
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without a line feed makes find return npos, which min turns into the end of
        // the text. `start` then passes the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        const std::string_view line = text.substr(start, end - start);
        const std::size_t at = line.find('\r');
        // Looks from the first carriage return for anything that is not one. "a=1\rb=2" is
        // reported, while "a=1\r\r" is not, because nothing but carriage returns follows.
        if (at != std::string_view::npos && line.find_first_not_of('\r', at) != std::string_view::npos) return number;
        start = end + 1;
    }
    // Lines count from 1, so 0 is free to mean that none was found.
    return 0;
}

// The first of the leading dotted numbers of `version` that is above
// 65535, where pe::parse_version_numbers stops reading, or empty.
std::string_view oversized_version_part(std::string_view version) {
    std::size_t at = 0;
    for (int part = 0; part < 4; ++part) {
        const std::size_t end = std::min(version.find_first_not_of("0123456789", at), version.size());
        const std::string_view digits = version.substr(at, end - at);
        // Stops where no digit stands: at a word, an empty text or after a trailing dot. In that
        // last case `at` equals the size, which substr still accepts.
        if (digits.empty()) return {};
        // Leading zeros do not count towards the size, so "000070" is judged as 70. The part is
        // still returned with its zeros, as it was written.
        const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
        // Judges by length first, and compares as text only when five digits remain, where text
        // order and number order agree. "65535" passes and "65536" does not, and a part of any
        // length is judged without overflowing a number.
        if (digits.size() - first > 5 || (digits.size() - first == 5 && digits.substr(first) > "65535")) return digits;
        if (end == version.size() || version[end] != '.') return {};
        at = end + 1;
    }
    return {};
}

// The text of every entry line with its line number (from 1), in order.
struct KeyLine {
    std::string key;
    std::size_t line = 0;
};

std::vector<KeyLine> key_lines(std::string_view text) {
    std::vector<KeyLine> lines;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++number;
        // Parsing a single line gives the key exactly as the launcher's parser spells it. Lines
        // that yield no entry are left out but still counted, so the numbers fit the whole text.
        const Metadata one = parse_metadata(text.substr(start, end - start));
        if (!one.empty()) lines.push_back({one.begin()->first, number});
        start = end + 1;
    }
    return lines;
}

// Lives for one call of check_metadata and holds references to the caller's list, map and entries,
// so it must not outlive them. It is filled by position in braces: a change in the order of these
// fields must be made there too.
struct Checker {
    std::vector<Finding>& findings;
    const Metadata& metadata;
    const std::vector<EntryDescription>& entries;
    const LaunchSettings settings;  // the metadata as the launcher will interpret it

    void add(FindingId id, FindingSubject subject, platform::Message message) {
        findings.push_back(make_finding(id, std::move(subject), std::move(message)));
    }

    // Null means the key is absent, which the checks treat differently from a key given with an
    // empty value. The pointer leads into the metadata map and lasts as long as that does.
    const std::string* value(std::string_view key) const {
        const auto found = metadata.find(key);
        return found == metadata.end() ? nullptr : &found->second;
    }

    const std::string* value(MetadataKey key) const { return value(key_name(key)); }

    void text_as_a_whole(std::string_view text) {
        if (platform::Message sign = utf16_sign(text); !sign.empty()) {
            add(FindingId::metadata_utf16, about_metadata(),
                platform::Message(Text::metadata_utf16, {std::move(sign)}));
            // Leaves only this method: check_metadata still runs the other checks on the same
            // text.
            return;  // its bytes say nothing more of the text
        }
        if (!is_well_formed_utf8(text)) {
            const std::size_t bad = well_formed_utf8_prefix(text);
            const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + bad, '\n'));
            add(FindingId::metadata_not_utf8, about_metadata(),
                platform::Message(Text::metadata_not_utf8, {std::to_string(line), display_text(text.substr(bad, 1))}));
        }
        // This test and the ones around it are independent, so one text can be told of a bad byte,
        // a byte order mark and a stray carriage return together.
        if (starts_with(text, kByteOrderMark)) {
            add(FindingId::metadata_byte_order_mark, about_metadata(), Text::metadata_byte_order_mark);
        }
        if (const std::size_t line = carriage_return_inside(text); line != 0) {
            add(FindingId::line_end_carriage_return, about_metadata(),
                platform::Message(Text::line_end_carriage_return, {std::to_string(line)}));
        }
    }

    void repeated_keys(std::string_view text) {
        std::map<std::string, std::vector<std::size_t>> lines_of;
        // The map groups the lines by key, so findings come in key order and not in the order of
        // the text. Within a key the numbers rise, as key_lines walks downwards, which makes
        // back() the last line giving it.
        for (const KeyLine& line : key_lines(text)) lines_of[line.key].push_back(line.line);
        for (const auto& [key, lines] : lines_of) {
            if (lines.size() < 2) continue;
            add(FindingId::key_repeated, about_key(key),
                platform::Message(Text::key_repeated,
                                  {display_quoted(key), listed(lines), std::to_string(lines.back())}));
        }
    }

    // `set`: the key was given for this build only (--set), where a key
    // nothing reads is a mistake rather than the operator's own note.
    void key_spelling(const std::string& key, bool set) {
        if (launcher_reads(key)) return;
        // From here the tests run from the closest match to the loosest and exclude one another,
        // so a key gets one finding at most. A stray capital or blank is told as such and not as a
        // misspelling.
        const std::string normal = normalised_key(key);
        if (is_one_of(normal, kLauncherKeys)) {
            add(FindingId::key_not_exact, about_key(key),
                platform::Message(Text::key_not_exact, {display_quoted(key), normal}));
        } else if (is_route_key(normal) ||
                   within(normal.substr(0, normal.find('.') + 1), kRoutePrefix, 2)) {
            // Besides route keys that are right once normalised, this takes a first part, dot
            // included, that is at most one edit from kRoutePrefix. In a key without a dot npos +
            // 1 wraps to 0, so an empty text is compared with the prefix.
            add(FindingId::route_prefix_not_exact, about_key(key),
                platform::Message(Text::route_prefix_not_exact, {display_quoted(key)}));
        } else if (const std::string_view meant = meant_key(normal); !meant.empty()) {
            add(FindingId::key_misspelt, about_key(key),
                platform::Message(Text::key_misspelt, {display_quoted(key), std::string(meant)}));
        } else if (set) {
            add(FindingId::key_not_read, about_key(key), platform::Message(Text::key_not_read, {display_quoted(key)}));
        }
    }

    void switch_value(std::string_view key) {
        const std::string* found = value(key);
        // Silent when the key is absent, reads as true, or holds one of the plain words for off.
        // What is left reads as false though it may have been meant as true, such as "ture". The
        // words for off are matched exactly, so "Off" is reported as well.
        if (found == nullptr || parse_bool(*found, false) || is_one_of(*found, kFalseWords)) return;
        add(FindingId::switch_not_truth_word, about_key(key),
            platform::Message(Text::switch_not_truth_word, {std::string(key), display_quoted(*found)}));
    }

    void shield_wait() {
        const std::string* found = value(MetadataKey::shield_wait_ms);
        if (found == nullptr) return;
        const FindingSubject subject = about_key(key_name(MetadataKey::shield_wait_ms));
        const std::optional<std::uint32_t> pause = requested_shield_wait_ms(*found);
        if (!pause) {
            add(FindingId::shield_wait_unusable, subject,
                platform::Message(Text::shield_wait_unusable, {display_quoted(*found)}));
        } else if (*pause == 0 && found->find_first_of("123456789") != std::string::npos) {
            // The reader gave zero although the text holds a digit from 1 to 9, so the pause is
            // not the one written. A plain "0" or "000" holds no such digit and passes as a pause
            // of nothing.
            add(FindingId::shield_wait_negative, subject,
                platform::Message(Text::shield_wait_negative, {display_quoted(*found)}));
        } else if (*pause > kLongestShieldWaitMs) {
            // A pause of exactly 60000 passes; 60001 is the first to be reported.
            add(FindingId::shield_wait_long, subject,
                platform::Message(Text::shield_wait_long,
                                  {display_quoted(*found), std::to_string(kLongestShieldWaitMs)}));
        }
    }

    void launch_order() {
        const std::string* found = value(MetadataKey::launch_order);
        // Matches the whole text, so another letter case or a stray blank is reported. An absent
        // key is not a finding.
        if (found == nullptr || *found == kShieldFirst || *found == kLauncherFirst) return;
        add(FindingId::launch_order_not_exact, about_key(key_name(MetadataKey::launch_order)),
            platform::Message(Text::launch_order_not_exact, {display_quoted(*found)}));
    }

    void version() {
        const std::string* found = value(MetadataKey::version);
        if (found == nullptr) return;
        const FindingSubject subject = about_key(key_name(MetadataKey::version));
        const pe::VersionNumbers numbers = pe::parse_version_numbers(*found);
        // Must come before the test for all zeros. In "70000.1" the reading stops at the first
        // part and leaves the numbers at zero, which would otherwise be reported as a version
        // without numbers.
        if (const std::string_view part = oversized_version_part(*found); !part.empty()) {
            add(FindingId::version_part_too_large, subject,
                platform::Message(Text::version_part_too_large,
                                  {display_quoted(*found), display_text(part), pe::dotted_version(numbers)}));
            return;
        }
        // All zeros can be a real version or a text that gave no numbers, and the first character
        // tells them apart: "0.0" passes, while "beta" and an empty value are reported.
        if (numbers != pe::VersionNumbers{} || (!found->empty() && (*found)[0] == '0')) return;
        add(FindingId::version_not_numeric, subject,
            platform::Message(Text::version_not_numeric, {display_quoted(*found)}));
    }

    void control_characters() {
        const auto has_control = [](const std::string& text) { return has_control_character(text); };
        if (const std::string* name = value(MetadataKey::product_name); name != nullptr && has_control(*name)) {
            add(FindingId::control_character_in_product_name, about_key(key_name(MetadataKey::product_name)),
                platform::Message(Text::control_character_product, {display_quoted(*name)}));
        }
        for (const std::string_view key : keys_of_kind(KeyKind::shown)) {
            const std::string* text = value(key);
            if (text == nullptr || !has_control(*text)) continue;
            add(FindingId::control_character_in_shown_text, about_key(key),
                platform::Message(Text::control_character_shown, {std::string(key), display_quoted(*text)}));
        }
    }

    // The classic mode removes the run folder once the program it waits for
    // ends, while the one started first may still run from it.
    void cleanup() {
        if (settings.native_mode || !settings.classic.cleanup) return;
        const ClassicSettings& classic = settings.classic;
        const platform::Message shield(Text::shield_program_named, {display_quoted(classic.shield_name)});
        const platform::Message launcher(Text::game_launcher_named, {display_quoted(classic.launcher_name)});
        // The program started second is the one waited for. With launcher_first that is the
        // shield, and the launcher is the one that may still be running; otherwise the two change
        // places.
        const platform::Message& waited = classic.launcher_first ? shield : launcher;
        const platform::Message& first = classic.launcher_first ? launcher : shield;
        add(FindingId::cleanup_classic_mode, about_key(key_name(MetadataKey::cleanup)),
            platform::Message(Text::cleanup_classic_mode, {waited, first}));
    }

    void arguments() {
        for (const std::string_view key : {key_name(MetadataKey::launcher_args), key_name(MetadataKey::shield_args)}) {
            const std::string* text = value(key);
            // std::string carries a NUL like any other character, so find sees it. A Windows
            // command line ends at its first NUL, and arguments after it would not reach the
            // program.
            if (text == nullptr || text->find('\0') == std::string::npos) continue;
            add(FindingId::nul_in_arguments, about_key(key),
                platform::Message(Text::nul_in_arguments, {std::string(key), display_quoted(*text)}));
        }
    }

    void route_warning(FindingId id, const std::string& key, platform::Message problem) {
        add(id, about_key(key), platform::Message(Text::route_problem, {display_quoted(key), std::move(problem)}));
    }

    // Expects exactly kRouteFieldCount fields, which routes checks before the call, as the indexes
    // here are not tested. Each bad field gets its own finding, whereas route_value_problem stops
    // at the first.
    void route_fields(const std::string& key, const std::vector<std::string_view>& fields) {
        if (!usable_service_id(fields[0])) {
            route_warning(FindingId::route_service_id_invalid, key,
                          platform::Message(Text::route_service_id_invalid, {display_quoted(fields[0])}));
        }
        if (!usable_protocol(fields[1])) {
            route_warning(FindingId::route_protocol_unknown, key,
                          platform::Message(Text::route_protocol_unknown, {display_quoted(fields[1])}));
        }
        // Both ports follow one rule and share one finding id; the field's name, taken from
        // kRouteFields at the same index, tells them apart.
        for (const std::size_t field : {std::size_t{2}, std::size_t{3}}) {
            if (usable_port(fields[field])) continue;
            route_warning(FindingId::route_port_invalid, key,
                          platform::Message(Text::route_port_invalid,
                                            {std::string(kRouteFields[field]), display_quoted(fields[field])}));
        }
        if (!usable_enabled_flag(fields[4])) {
            route_warning(FindingId::route_enabled_not_boolean, key,
                          platform::Message(Text::route_enabled_not_boolean, {display_quoted(fields[4])}));
        }
    }

    void routes() {
        for (const RouteEntry& entry : route_entries(metadata)) {
            const std::string key(entry.key);
            if (entry.name.empty()) {
                add(FindingId::route_name_empty, about_key(key), Text::route_name_empty);
                // Without a name the value is not looked at, so such an entry gets this one
                // finding.
                continue;
            }
            // A refused character does not end the check: the fields are still judged, and the
            // operator learns of both problems in one run.
            if (!usable_route_name(entry.name)) {
                route_warning(FindingId::route_name_character, key,
                              platform::Message(Text::route_name_character,
                                                {display_quoted(route_section_header(entry.name))}));
            }
            const std::vector<std::string_view> fields = split_route_fields(entry.value);
            if (fields.size() != kRouteFieldCount) {
                add(FindingId::route_field_count, about_key(key),
                    platform::Message(Text::route_field_count, {display_quoted(key), std::to_string(fields.size())}));
                // With a wrong count the positions no longer tell which field is which, and
                // route_fields would index past a short list.
                continue;
            }
            route_fields(key, fields);
        }
    }

    // Windows finds an INI section without regard to letter case, so of two
    // sections whose names differ only in case the agent reads the first.
    void route_name_clashes() {
        std::vector<RouteEntry> written;
        std::vector<wide_string> names;
        for (const RouteEntry& entry : route_entries(metadata)) {
            // Entries for which no section is written cannot clash. `written` and `names` grow
            // together past this point, so one index serves both.
            if (!route_section_written(entry)) continue;
            written.push_back(entry);
            names.push_back(utf8_to_wide(entry.name));
        }
        // Gives for each name the index of the first that equals it. "Web", "api", "web" give 0,
        // 1, 0, so the third is reported against the first, and a name that points to itself is
        // passed over.
        const std::vector<std::size_t> first = first_of_each_name(names);
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (first[i] == i) continue;
            add(FindingId::route_name_clash, about_key(written[i].key),
                platform::Message(Text::route_name_clash,
                                  {display_quoted(written[first[i]].key), display_quoted(written[i].key)}));
        }
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const EntryDescription& entry : entries) out.push_back(entry.name);
        return out;
    }

    // The entry whose file the launcher will start for `name`: the last of that name.
    const EntryDescription* packaged(std::string_view name, std::size_t& index) const {
        // Names are compared exactly here; a difference in letter case is left to case_hint.
        // `index` is set only when an entry is found, so callers must not use it after a null
        // result.
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (entries[i].name == name) {
                index = i;
                return &entries[i];
            }
        }
        return nullptr;
    }

    platform::Message case_hint(const std::string& name) const {
        const std::optional<std::string> other = same_file_other_name(name, names());
        if (!other) return {};
        // Equal lengths are taken as a difference in letter case alone. A different length means
        // that Windows takes two differently written names for one file, which has its own text.
        return platform::Message(other->size() == name.size() ? Text::hint_letter_case : Text::hint_same_file,
                                 {display_quoted(*other)});
    }

    // What the package holds, for a name that names none of it: the first
    // few names, so that a package of thousands gives a line, not a page.
    platform::Message packaged_names() const {
        constexpr std::size_t kShown = 8;
        if (entries.empty()) return Text::packaged_nothing;
        std::string list;
        for (std::size_t i = 0; i < entries.size() && i < kShown; ++i) {
            list += (list.empty() ? "" : ", ") + display_quoted(entries[i].name);
        }
        // Up to eight names are shown in full. With ten entries the list holds eight and the
        // remainder is given as 2; the subtraction cannot wrap, since smaller packages have
        // returned here.
        if (entries.size() <= kShown) return platform::Message(Text::packaged_names, {list});
        return platform::Message(
            Text::packaged_names,
            {platform::Message(Text::packaged_more, {list, std::to_string(entries.size() - kShown)})});
    }

    // How a setting is shown: its value, or "absent" with the default it gets.
    platform::Message setting(MetadataKey key, std::string_view shown) const {
        // The caller passes the value as interpreted, so a default is shown correctly too. The map
        // only decides whether it is called given or default.
        return platform::Message(metadata.count(key_name(key)) != 0 ? Text::setting_given : Text::setting_default,
                                 {std::string(key_name(key)), display_quoted(shown)});
    }

    // One program the launcher starts: packaged, and a Windows program.
    void program(FindingId missing, MetadataKey key, const std::string& name, const platform::Message& stops) {
        std::size_t index = 0;
        const EntryDescription* entry = packaged(name, index);
        if (entry == nullptr) {
            // No entry exists to point at, so the finding is about the key that names the program.
            // A bad file, further down, is reported against its entry instead.
            add(missing, about_key(key_name(key)),
                platform::Message(Text::program_missing, {setting(key, name), case_hint(name), stops, packaged_names(),
                                                          std::string(key_name(key)), display_quoted(name)}));
            return;
        }
        platform::Message problem = pe::program_head_problem(entry->head, entry->size);
        if (problem.empty()) return;
        // An empty file gets an id of its own, while the message is the same in form and `problem`
        // carries the reason.
        add(entry->size == 0 ? FindingId::program_empty : FindingId::program_not_executable, about_entry(index),
            platform::Message(Text::program_unusable,
                              {display_quoted(name), std::string(key_name(key)), std::move(problem)}));
    }

    // The agent starts with --config beside the program of the same file,
    // which then runs twice.
    void agent_apart(const ClassicSettings& classic) {
        for (const MetadataKey key : {MetadataKey::shield_name, MetadataKey::launcher_name}) {
            const std::string& other = key == MetadataKey::shield_name ? classic.shield_name : classic.launcher_name;
            // Compares as Windows does and not byte by byte, so names that differ only in letter
            // case count as one file. The shield is tried first, and an agent that matches both
            // programs is reported once.
            if (!same_windows_file(classic.agent_name, other)) continue;
            add(FindingId::agent_is_launcher_or_shield, about_key(key_name(MetadataKey::agent_name)),
                platform::Message(Text::agent_is_launcher_or_shield,
                                  {display_quoted(classic.agent_name), setting(key, other)}));
            return;
        }
    }

    // An agent packaged and given its work (a name, nodes or routes) that
    // the classic mode will not start, for agent_enabled is not true.
    void agent_left_off(const ClassicSettings& classic) {
        if (classic.agent_enabled) return;
        const bool configured = value(MetadataKey::agent_name) != nullptr || value(MetadataKey::nodes) != nullptr ||
                                !route_entries(metadata).empty();
        const std::string agent = read_setting(metadata, MetadataKey::agent_name, ReadPlace::runtime_config);
        std::size_t index = 0;
        // Both must hold: something was configured for the agent, and its file is among the
        // entries. A client that merely leaves the agent out gets no finding.
        if (!configured || packaged(agent, index) == nullptr) return;
        const std::string* enabled = value(MetadataKey::agent_enabled);
        platform::Message why =
            enabled == nullptr
                ? platform::Message(Text::agent_not_enabled_absent, {display_quoted(agent)})
                : platform::Message(Text::agent_not_enabled, {display_quoted(agent), display_quoted(*enabled)});
        add(FindingId::agent_not_enabled, about_key(key_name(MetadataKey::agent_enabled)), std::move(why));
    }

    void programs() {
        if (entries.empty()) {
            // Does not return: the programs the settings name are still looked for, and each is
            // reported missing as well.
            add(FindingId::no_programs, about_entries(), Text::no_programs);
        }
        if (settings.native_mode) {
            program(FindingId::agent_missing, MetadataKey::agent_name, settings.native_agent,
                    platform::Message(Text::stops_with, {quoted_failure(Failure::agent_missing)}));
            // The native mode is checked for its agent alone; the names of the classic mode's
            // launcher and shield play no part in it.
            return;
        }
        const ClassicSettings& classic = settings.classic;
        if (classic.launcher_name == classic.shield_name) {
            add(FindingId::launcher_is_shield, about_key(key_name(MetadataKey::launcher_name)),
                platform::Message(Text::launcher_is_shield, {setting(MetadataKey::launcher_name, classic.launcher_name),
                                                             setting(MetadataKey::shield_name, classic.shield_name)}));
        }
        const platform::Message stops(Text::stops_with, {quoted_failure(Failure::programs_missing)});
        program(FindingId::program_missing, MetadataKey::launcher_name, classic.launcher_name, stops);
        program(FindingId::program_missing, MetadataKey::shield_name, classic.shield_name, stops);
        // Has to stand before the return below, as it reports only when the agent is not enabled.
        // The checks after that return concern an enabled agent only.
        agent_left_off(classic);
        if (!classic.agent_enabled) return;
        if (classic.agent_name.empty()) {
            add(FindingId::agent_missing, about_key(key_name(MetadataKey::agent_name)), Text::agent_name_missing);
            // An empty name has its own text, and returning here keeps it out of the file
            // comparison and the search among the entries.
            return;
        }
        agent_apart(classic);
        program(FindingId::agent_missing, MetadataKey::agent_name, classic.agent_name, Text::agent_not_started);
    }
};

}  // namespace

void check_metadata(std::vector<Finding>& findings, const ClientDescription& client) {
    const std::string_view text = client.metadata_text;
    const Metadata metadata = parse_metadata(text);
    // `metadata` stays a local of this function because the Checker refers to it. The settings are
    // interpreted once here, so the checks that use them judge the same values.
    Checker checker{findings, metadata, client.entries, interpret_settings(metadata)};
    checker.text_as_a_whole(text);
    checker.repeated_keys(text);
    // Walks the map, so a key given twice is judged once. keys_set is searched for the key as it
    // was spelt, before any normalising.
    for (const auto& entry : metadata) checker.key_spelling(entry.first, is_one_of(entry.first, client.keys_set));
    for (const std::string_view key : keys_of_kind(KeyKind::on_off)) checker.switch_value(key);
    checker.shield_wait();
    checker.launch_order();
    checker.version();
    checker.cleanup();
    checker.control_characters();
    checker.arguments();
    checker.routes();
    checker.route_name_clashes();
    checker.programs();
}

}  // namespace tessarwick::client
