/*
** Only the lines an edit is about are rewritten. A rewritten line must
** read back as the value given: the launcher drops one CR before the end
** of a line, so a value that itself ends in a CR gets one more.
*/
#include "client/projects/metadata_document.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace tessarwick::client {
namespace {

// The largest std::size_t value, which no line or slot index can reach. It also compares greater
// than any real slot, so insertion_point tests for it before it compares slots.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

bool ends_with(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The result views a string literal and not `line`, so it stays good after the line is rewritten
// or the vector of lines moves its strings. set_document_value and insert_line rely on that.
std::string_view line_ending(std::string_view line) {
    if (ends_with(line, "\r\n")) return "\r\n";
    if (ends_with(line, "\n")) return "\n";
    return "";
}

// The ending of the file's first ended line; a line feed for a file without one.
std::string_view file_ending(const MetadataDocument& document) {
    for (const std::string& line : document.lines) {
        if (!line_ending(line).empty()) return line_ending(line);
    }
    return "\n";
}

// A value "v\r" with ending "\n" becomes "k=v\r\r\n": the reader takes off the line feed and one
// CR, and "v\r" is left. With "\r\n" the ending's own CR is the one taken off, so none is added.
std::string encoded_line(std::string_view key, std::string_view value, std::string_view ending) {
    std::string line = std::string(key) + "=" + std::string(value);
    if (ends_with(line, "\r") && ending != "\r\n") line += '\r';
    return line + std::string(ending);
}

std::optional<std::string_view> line_key(std::string_view line) {
    const std::optional<LineEntry> entry = line_entry(line);
    if (!entry) return std::nullopt;
    return entry->key;
}

// Searches from the end, since the last line of a repeated key is the one that counts. A line
// without an entry gives nullopt, which equals no key, so such lines are passed over.
std::size_t last_line_of(const MetadataDocument& document, std::string_view key) {
    for (std::size_t i = document.lines.size(); i-- > 0;) {
        if (line_key(document.lines[i]) == key) return i;
    }
    return kNone;
}

// The first match wins, so an exact key listed ahead of its prefix has a slot of its own. For the
// slot "route.", the key "route.a" matches and the key "route" does not.
std::size_t order_slot(const KeyOrder& order, std::string_view key) {
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string_view slot = order[i];
        const bool prefix = ends_with(slot, ".");
        if (prefix ? key.substr(0, slot.size()) == slot : key == slot) return i;
    }
    return kNone;
}

// The index a new line for `key` takes.
std::size_t insertion_point(const MetadataDocument& document, std::string_view key, const KeyOrder& order) {
    const std::size_t slot = order_slot(order, key);
    std::size_t after = kNone, best_slot = kNone, before = kNone, last_entry = kNone;
    for (std::size_t i = 0; i < document.lines.size(); ++i) {
        const std::optional<std::string_view> other = line_key(document.lines[i]);
        if (!other) continue;
        last_entry = i;
        const std::size_t other_slot = order_slot(order, *other);
        if (slot == kNone || other_slot == kNone) continue;
        // Equal slots count, so a new "route.b" joins the "route." lines already there. The `>=`
        // moves `after` on to the last line of the nearest slot, even where the file's lines are
        // out of order.
        if (other_slot <= slot && (best_slot == kNone || other_slot >= best_slot)) {
            best_slot = other_slot;
            after = i;
        }
        if (other_slot > slot && before == kNone) before = i;
    }
    if (after != kNone) return after + 1;
    if (before != kNone) return before;
    return last_entry != kNone ? last_entry + 1 : document.lines.size();
}

void insert_line(MetadataDocument& document, std::size_t at, std::string_view key, std::string_view value) {
    const std::string_view ending = file_ending(document);
    if (at > 0) {
        // The line before may be a last line without a line feed. A CR it
        // ends with was dropped by the launcher, and must stay dropped.
        std::string& previous = document.lines[at - 1];
        // "a=1\r" gets a bare line feed and still reads as "1". Given "\r\n" it would hold two
        // CRs, of which one would become part of the value.
        if (line_ending(previous).empty()) previous += ends_with(previous, "\r") ? std::string("\n") : std::string(ending);
    }
    document.lines.insert(document.lines.begin() + static_cast<std::ptrdiff_t>(at), encoded_line(key, value, ending));
}

}  // namespace

MetadataDocument read_metadata_document(std::string_view text) {
    MetadataDocument document;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        // The line feed stays with its line, so joining the lines gives the text back: "a=1\nb=2"
        // becomes "a=1\n" and "b=2". Empty text gives no lines at all.
        const std::size_t length = feed == std::string_view::npos ? text.size() : feed + 1;
        document.lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return document;
}

std::string document_text(const MetadataDocument& document) {
    std::string text;
    for (const std::string& line : document.lines) text += line;
    return text;
}

std::optional<LineEntry> line_entry(std::string_view line) {
    if (ends_with(line, "\n")) line.remove_suffix(1);
    if (ends_with(line, "\r")) line.remove_suffix(1);
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    // Both views point into the caller's line and end with its next change. Later '=' signs belong
    // to the value: "a=b=c" gives "a" and "b=c".
    return LineEntry{line.substr(0, equals), line.substr(equals + 1)};
}

std::optional<std::string> document_value(const MetadataDocument& document, std::string_view key) {
    const std::size_t at = last_line_of(document, key);
    if (at == kNone) return std::nullopt;
    // last_line_of returns only lines that hold an entry, so the optional can be read without a
    // test.
    return std::string(line_entry(document.lines[at])->value);
}

std::vector<std::string> document_keys(const MetadataDocument& document) {
    std::vector<std::string> keys;
    std::unordered_set<std::string_view> seen;  // views of the document's lines: a long file is read once
    for (const std::string& line : document.lines) {
        const std::optional<std::string_view> key = line_key(line);
        if (key && seen.insert(*key).second) keys.emplace_back(*key);
    }
    return keys;
}

// A CR is allowed in a value, even at its end, because encoded_line makes up for the one that
// reading drops.
bool storable_entry(std::string_view key, std::string_view value) {
    return !key.empty() && key.find_first_of("=\n") == std::string_view::npos &&
           value.find('\n') == std::string_view::npos;
}

void set_document_value(MetadataDocument& document, std::string_view key, std::string_view value,
                        const KeyOrder& order) {
    if (!storable_entry(key, value)) throw std::invalid_argument("not a metadata entry: " + std::string(key));
    const std::size_t at = last_line_of(document, key);
    if (at == kNone) {
        insert_line(document, insertion_point(document, key, order), key, value);
        return;
    }
    std::string& line = document.lines[at];
    // An equal value leaves the line's bytes alone. Rewriting could change them: a last line
    // "k=v\r" without a line feed already reads as "v", but would come back as "k=v".
    if (line_entry(line)->value == value) return;
    line = encoded_line(key, value, line_ending(line));
}

void rename_document_key(MetadataDocument& document, std::string_view from, std::string_view to) {
    const std::size_t at = last_line_of(document, from);
    // Equal names return here, before the test below would find `to` in the document and throw.
    if (at == kNone || from == to) return;
    const std::string value(line_entry(document.lines[at])->value);
    // Both tests come before the first change, so a refused rename leaves the document as it was.
    if (!storable_entry(to, value) || last_line_of(document, to) != kNone) {
        throw std::invalid_argument("cannot rename a metadata key to " + std::string(to));
    }
    std::string& line = document.lines[at];
    line = encoded_line(to, value, line_ending(line));
    // Must follow the rewrite: the renamed line no longer matches `from`, so only the earlier
    // duplicates are removed.
    remove_document_key(document, from);
}

void remove_document_key(MetadataDocument& document, std::string_view key) {
    auto& lines = document.lines;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [&](const std::string& line) { return line_key(line) == key; }),
                lines.end());
}

}  // namespace tessarwick::client
