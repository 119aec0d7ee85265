/*
** What changed between two releases of a client, for release notes and
** audits. Each side is a built client or the client a build would make
** (from a project), seen through the same facts: the metadata as the
** launcher reads it, the entries by SHA-256, the identity Windows shows,
** the icon, the launcher build and a signature. Two sides without a
** difference are the same bytes.
*/
#pragma once

#include "client/building/client_builder.h"
#include "client/reading/client_inspection.h"
#include "package/metadata.h"
#include "pe/launcher_marker.h"
#include "platform/message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessarwick::client {

struct IconFacts {
    std::size_t images = 0;
    std::string sha256;            // of the icon written out as an .ico file
    platform::Message unreadable;  // why the icon could not be read, if it could not
};

struct SignatureFacts {
    std::uint64_t size = 0;  // of the certificate table
    std::string sha256;      // of the certificate table
};

struct ClientFacts {
    std::string metadata_text;
    Metadata metadata;
    std::vector<EntryReport> entries;  // in table order
    // What Windows shows, as named fields: "image" ("readable" or
    // "unreadable"), then, with version information, "file version",
    // "product version" and each version string by its name.
    std::vector<std::pair<std::string, std::string>> identity;
    std::optional<IconFacts> icon;  // none: no icon, or an image that cannot be read
    std::optional<pe::LauncherMarker> launcher;
    // Of the image in front of the package, but for its checksum and its
    // certificate directory entry.
    std::string image_sha256;
    // Those two header fields, as named fields: "checksum" ("the file's",
    // or its value when it is not the whole file's) and "certificate
    // directory" ("none or the signature's", or the offset and size it
    // gives when it names no certificate table). None for an image that
    // cannot be read, which the digest covers whole.
    std::vector<std::pair<std::string, std::string>> header;
    std::optional<SignatureFacts> signature;  // a client signed after it was built
};

// The client at `path`, read with the inspection's reader; a client signed
// after it was built is read as it was before it was signed.
ClientFacts client_facts(const std::filesystem::path& path, const ProgressReport& progress);

// The client `spec` (of `project`) would build, without writing it: the
// stub stamped as the build stamps it, the programs hashed from their
// files. Refuses what the build refuses, but for the output: a failure
// with the findings that refuse it listed.
ClientFacts build_facts(const std::filesystem::path& project, const ClientSpec& spec, const ProgressReport& progress);

enum class Change { added, removed, changed };

// "added", "removed" or "changed".
const char* change_name(Change change);

// A metadata key or an identity field.
struct ValueChange {
    Change change = Change::changed;
    std::string name;
    std::optional<std::string> old_value;  // none when added
    std::optional<std::string> new_value;  // none when removed
};

// Entries are matched by name (the second of a name with the second).
struct EntryChange {
    Change change = Change::changed;
    std::optional<EntryReport> old_entry;  // none when added
    std::optional<EntryReport> new_entry;  // none when removed
};

struct ClientDiff {
    std::vector<ValueChange> metadata;   // keys in byte order
    bool metadata_text_changed = false;  // the text differs although every key reads the same
    std::vector<EntryChange> entries;    // changed and removed in the old order, then added in the new
    // The names of the entries both hold, in each side's order, when the
    // orders differ; empty otherwise.
    std::vector<std::string> old_order;
    std::vector<std::string> new_order;
    std::vector<ValueChange> identity;
    bool icon_changed = false;
    bool launcher_changed = false;
    bool image_changed = false;       // the images' digests differ
    std::vector<ValueChange> header;  // the fields the digests leave out
    bool signature_changed = false;
};

ClientDiff compare_clients(const ClientFacts& old_facts, const ClientFacts& new_facts);

// The images differ although identity, icon and launcher build are the
// same: a different stub of the same launcher version. Otherwise those
// say why the images differ, and the image does not count on its own.
bool other_stub(const ClientDiff& diff);

// Each key, entry, field and fact that differs counts one; the order of
// the entries counts one. 0: the two are equal.
std::size_t difference_count(const ClientDiff& diff);

}  // namespace tessarwick::client
