/*
** Rendering of a diff. Byte strings from the clients are escaped for each
** form as the inspection escapes them (text_escape.h); the JSON is written
** by nlohmann-json, with bytes outside UTF-8 replaced and given in hex
** beside.
*/
#include "client/diff/client_diff_report.h"

#include "client/checks/launcher_keys.h"
#include "client/text/json_fields.h"
#include "client/text/text_escape.h"

namespace tessarwick::client {
namespace {

// The line carries its own line break, so diff_text can join the two sides as they are. The path
// is taken as UTF-8 bytes before it is escaped, whatever the system's code page.
std::string side_line(const char* label, const DiffSide& side) {
    return std::string(label) + ": " + (side.project ? "project " : "client ") + display_quoted(side.path.u8string()) +
           "\n";
}

// An absent value gives an empty text, while a present but empty one still goes through
// display_quoted.
std::string value_text(const std::optional<std::string>& value) {
    return value ? display_quoted(*value) : std::string();
}

// "metadata changed: version "1.0.0" -> "1.1.0"", "metadata added: channel "cn"".
std::string value_line(const char* area, const ValueChange& change) {
    std::string line = std::string(area) + " " + change_name(change.change) + ": " + display_text(change.name) + " ";
    // Only a changed value has two sides to show. An added one shows its new value, and the
    // remaining case falls to the old value, the last one the key had.
    if (change.change != Change::changed) {
        return line + value_text(change.change == Change::added ? change.new_value : change.old_value);
    }
    return line + value_text(change.old_value) + " -> " + value_text(change.new_value);
}

// A key nothing reads is marked: its change changes nothing the client does.
std::string metadata_line(const ValueChange& change) {
    // The mark goes at the end of the finished line, so the start of the line keeps the same form
    // for keys that are read and keys that are not.
    const std::string line = value_line("metadata", change);
    return launcher_reads(change.name) ? line : line + " (the launcher does not read this key)";
}

std::string entry_text(const EntryReport& entry) {
    return std::to_string(entry.size) + " bytes, sha256 " + entry.sha256;
}

// The name comes from the new entry where there is one and from the old one otherwise, so at least
// one of the two must be set. A change of kind `changed` needs both, since the last line
// dereferences them without a test.
std::string entry_line(const EntryChange& change) {
    const EntryReport& named = change.new_entry ? *change.new_entry : *change.old_entry;
    std::string line = std::string("entry ") + change_name(change.change) + ": " + display_quoted(named.name) + " ";
    if (change.change != Change::changed) return line + entry_text(named);
    return line + entry_text(*change.old_entry) + " -> " + entry_text(*change.new_entry);
}

// The separator is chosen while `text` still lacks the current name, so the first name gets none:
// a and b give "a", "b". An empty list gives an empty text.
std::string names_text(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + display_quoted(name);
    return text;
}

// An icon has three states: absent ("none"), present but unreadable, and readable. The unreadable
// state is tested before the facts are used, and its reason is the one part of the line that
// depends on `language`.
std::string icon_text(const std::optional<IconFacts>& icon, platform::Language language) {
    if (!icon) return "none";
    if (!icon->unreadable.empty()) return "unreadable (" + icon->unreadable.text(language) + ")";
    return std::to_string(icon->images) + (icon->images == 1 ? " image" : " images") + ", sha256 " + icon->sha256;
}

std::string signature_text(const std::optional<SignatureFacts>& signature) {
    if (!signature) return "no";
    return "yes, after it was built (a certificate table of " + std::to_string(signature->size) + " bytes, sha256 " +
           signature->sha256 + "; it covers the package)";
}

// Zero has wording of its own and one takes the singular: 0 gives "no differences", 1 gives "1
// difference", 2 gives "2 differences".
std::string count_text(std::size_t count) {
    if (count == 0) return "no differences";
    return std::to_string(count) + (count == 1 ? " difference" : " differences");
}

Json side_json(const DiffSide& side) {
    Json json;
    json["kind"] = side.project ? "project" : "client";
    put_text(json, "path", side.path.u8string());
    return json;
}

// Metadata, identity and header changes share this form, and `name_key` says what the name is
// called in it: "key" for metadata, "field" for the other two. The list holds one item per change
// in the order of `changes`, which diff_json relies on when it adds to the items by index. It
// starts as an explicit array, so that no changes give [] and not null.
Json value_changes_json(const std::vector<ValueChange>& changes, const char* name_key) {
    Json list = Json::array();
    for (const ValueChange& change : changes) {
        Json item;
        item["change"] = change_name(change.change);
        put_text(item, name_key, change.name);
        put_optional_text(item, "old", change.old_value);
        put_optional_text(item, "new", change.new_value);
        list.push_back(std::move(item));
    }
    return list;
}

// An absent entry becomes null, so an added entry has "old": null and a removed one has "new":
// null.
Json entry_json(const std::optional<EntryReport>& entry) {
    if (!entry) return nullptr;
    return Json{{"size", entry->size}, {"sha256", entry->sha256}};
}

Json entries_json(const std::vector<EntryChange>& changes) {
    Json list = Json::array();
    for (const EntryChange& change : changes) {
        Json item;
        item["change"] = change_name(change.change);
        // As in entry_line, the name is the new entry's unless only the old one exists. It goes
        // through put_text because an entry name may hold bytes outside UTF-8.
        put_text(item, "name", (change.new_entry ? *change.new_entry : *change.old_entry).name);
        item["old"] = entry_json(change.old_entry);
        item["new"] = entry_json(change.new_entry);
        list.push_back(std::move(item));
    }
    return list;
}

Json names_json(const std::vector<std::string>& names) {
    Json list = Json::array();
    for (const std::string& name : names) list.push_back(name);
    return list;
}

// The same three states as icon_text: null for no icon, an object with only "unreadable", or one
// with "images" and "sha256". A reader of the JSON must look for "unreadable" before it takes the
// other two.
Json icon_json(const std::optional<IconFacts>& icon, platform::Language language) {
    if (!icon) return nullptr;
    if (!icon->unreadable.empty()) return Json{{"unreadable", icon->unreadable.text(language)}};
    return Json{{"images", icon->images}, {"sha256", icon->sha256}};
}

Json signature_json(const std::optional<SignatureFacts>& signature) {
    if (!signature) return nullptr;
    return Json{{"size", signature->size}, {"sha256", signature->sha256}};
}

// Both values are written even when `changed` is false, so the JSON also shows facts that stayed
// the same, which the text form leaves out.
Json fact_json(bool changed, Json old_value, Json new_value) {
    return Json{{"changed", changed}, {"old", std::move(old_value)}, {"new", std::move(new_value)}};
}

}  // namespace

// Lines are appended in a fixed order, each only if its part of the diff holds a change, so two
// equal clients give the two side lines and the count alone. The lists and flags come from `diff`;
// the old and new facts only supply the values shown.
std::string diff_text(const DiffSide& old_side, const DiffSide& new_side, const ClientDiff& diff,
                      platform::Language language) {
    const ClientFacts& old_facts = old_side.facts;
    const ClientFacts& new_facts = new_side.facts;
    std::string out = side_line("old", old_side) + side_line("new", new_side);
    for (const ValueChange& change : diff.metadata) out += metadata_line(change) + "\n";
    if (diff.metadata_text_changed) {
        out +=
            "metadata text changed: every key reads the same; comments, blank lines, line endings, the order of "
            "lines or repeated keys differ\n";
    }
    for (const EntryChange& change : diff.entries) out += entry_line(change) + "\n";
    // An empty `old_order` stands for an unchanged order; diff_json turns the same test into null.
    if (!diff.old_order.empty()) {
        out += "entry order changed: " + names_text(diff.old_order) + " -> " + names_text(diff.new_order) + "\n";
    }
    for (const ValueChange& change : diff.identity) out += value_line("identity", change) + "\n";
    if (diff.icon_changed)
        out += "icon changed: " + icon_text(old_facts.icon, language) + " -> " + icon_text(new_facts.icon, language) +
               "\n";
    if (diff.launcher_changed) {
        out += "launcher changed: " + pe::launcher_build_or_unknown(old_facts.launcher) + " -> " +
               pe::launcher_build_or_unknown(new_facts.launcher) + "\n";
    }
    // The condition is other_stub and not `image_changed`, because the line claims that identity,
    // icon and launcher build are the same. The JSON reports `image_changed` itself under "image".
    if (other_stub(diff)) {
        out += "image changed: sha256 " + old_facts.image_sha256 + " -> " + new_facts.image_sha256 +
               " (the same identity, icon and launcher build: another stub of the same launcher version)\n";
    }
    for (const ValueChange& change : diff.header) out += value_line("header", change) + "\n";
    if (diff.signature_changed) {
        out += "signed changed: " + signature_text(old_facts.signature) + " -> " + signature_text(new_facts.signature) +
               "\n";
    }
    return out + count_text(difference_count(diff)) + "\n";
}

// The top-level fields are written whether or not anything changed, so a pipeline can read them
// without testing for their presence. An empty diff gives empty lists, false flags and a null
// "entry_order".
std::string diff_json(const DiffSide& old_side, const DiffSide& new_side, const ClientDiff& diff,
                      platform::Language language) {
    const ClientFacts& old_facts = old_side.facts;
    const ClientFacts& new_facts = new_side.facts;
    Json json;
    json["format_version"] = kDiffFormatVersion;
    json["language"] = platform::language_code(language);
    json["old"] = side_json(old_side);
    json["new"] = side_json(new_side);
    json["differences"] = difference_count(diff);
    json["metadata"] = value_changes_json(diff.metadata, "key");
    // "read" is added here because value_changes_json also serves identity and header, where it
    // has no meaning. Index i names the same change in both lists, so value_changes_json must not
    // skip or reorder items.
    for (std::size_t i = 0; i < diff.metadata.size(); ++i) {
        json["metadata"][i]["read"] = launcher_reads(diff.metadata[i].name);
    }
    json["metadata_text_changed"] = diff.metadata_text_changed;
    json["entries"] = entries_json(diff.entries);
    // Json(nullptr) gives both arms of the conditional one type. It needs round brackets:
    // nlohmann-json would take braces for a list and make an array holding null.
    json["entry_order"] = diff.old_order.empty()
                              ? Json(nullptr)
                              : Json{{"old", names_json(diff.old_order)}, {"new", names_json(diff.new_order)}};
    json["identity"] = value_changes_json(diff.identity, "field");
    json["icon"] =
        fact_json(diff.icon_changed, icon_json(old_facts.icon, language), icon_json(new_facts.icon, language));
    json["launcher"] =
        fact_json(diff.launcher_changed, launcher_json(old_facts.launcher), launcher_json(new_facts.launcher));
    json["image"] = fact_json(diff.image_changed, old_facts.image_sha256, new_facts.image_sha256);
    json["header"] = value_changes_json(diff.header, "field");
    json["signature"] =
        fact_json(diff.signature_changed, signature_json(old_facts.signature), signature_json(new_facts.signature));
    return json_document(json);
}

}  // namespace tessarwick::client
