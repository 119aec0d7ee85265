/*
** A metadata file as an editor holds it: every line kept exactly as read
** (its order, its line ending, lines the launcher skips, keys nobody
** knows, a byte-order mark, a last line without a line feed), so that an
** untouched file is written back byte for byte and an edited setting
** changes only its own line. Lines are read with the launcher's rules.
*/
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

struct MetadataDocument {
    // Each line with its own ending ("\n", "\r\n", or none for a last line
    // without a line feed); together they are the file's bytes.
    std::vector<std::string> lines;
};

MetadataDocument read_metadata_document(std::string_view text);
std::string document_text(const MetadataDocument& document);

struct LineEntry {
    std::string_view key;
    std::string_view value;
};

// The entry a line holds as the launcher reads it (one CR before the end
// dropped, split at the first '=' but not at position 0), or none for a
// line the launcher skips.
std::optional<LineEntry> line_entry(std::string_view line);

// The value the launcher reads for `key`: that of its last line.
std::optional<std::string> document_value(const MetadataDocument& document, std::string_view key);

// The keys of the document in the order of their first line, each once.
std::vector<std::string> document_keys(const MetadataDocument& document);

// Where a key new to a document goes: after the last line of the nearest
// key before it in this order, else before the first line of a key after
// it, else after the last entry. An entry ending in '.' ("route.") stands
// for every key with that prefix; keys not in the order go after the last
// entry.
using KeyOrder = std::vector<std::string_view>;

// Whether the launcher could read `value` back under `key`: a key is not
// empty and holds no '=' or line feed, a value holds no line feed.
bool storable_entry(std::string_view key, std::string_view value);

// Sets the line the launcher reads (the last of a repeated key), keeping
// its line ending; a new key gets a line of its own, ended like the file's
// other lines. Throws std::invalid_argument for an entry that is not
// storable.
void set_document_value(MetadataDocument& document, std::string_view key, std::string_view value,
                        const KeyOrder& order = {});

// Gives the line the launcher reads for `from` the key `to`, in its place
// and with its value; earlier lines of `from` go, since they would be read
// once it is gone. Throws std::invalid_argument when `to` is not storable
// or already in the document.
void rename_document_key(MetadataDocument& document, std::string_view from, std::string_view to);

// Removes every line of `key`, so that the launcher's default applies.
void remove_document_key(MetadataDocument& document, std::string_view key);

}  // namespace tessarwick::client
