/*
** A project side is never built: the build's own preparation stamps its
** stub, so its identity, icon and launcher build are read back from the
** same bytes a client of it would begin with. Entries are matched by name,
** since entries are what the launcher looks up.
*/
#include "client/diff/client_diff.h"

#include "client/text/client_texts.h"
#include "package/signed_file.h"
#include "pe/identity_stamp.h"
#include "pe/image_icon.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "pe/version_resource.h"
#include "platform/failure.h"
#include "platform/file_errors.h"
#include "platform/mapped_file.h"
#include "platform/sha256.h"
#include "platform/wide_to_utf8.h"

#include <algorithm>
#include <map>

namespace tessarwick::client {
namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Turns the identity into a flat list of named values, so that field_changes can compare any two
// sides, even if one could not be read. An unreadable image gives one field, and a readable one
// without version information gives one as well. Going from unreadable to a version without
// strings thus shows as three differences: "image" changed, and the two version numbers added.
Fields identity_fields(const std::optional<pe::ImageIdentity>& identity) {
    if (!identity) return {{"image", "unreadable"}};
    Fields fields = {{"image", "readable"}};
    if (!identity->version) return fields;
    const pe::VersionInfo& version = *identity->version;
    fields.emplace_back("file version", pe::dotted_version(version.file_version));
    fields.emplace_back("product version", pe::dotted_version(version.product_version));
    for (const pe::VersionString& string : version.strings) {
        fields.emplace_back(platform::wide_to_utf8(string.key), platform::wide_to_utf8(string.value));
    }
    return fields;
}

// Keeps three cases apart: no icon gives nullopt, a readable icon gives its count and digest, and
// a failed read gives the reason with a count of 0 and no digest. The failure becomes a fact
// instead of leaving the function, so one damaged icon does not stop the rest of the comparison.
std::optional<IconFacts> icon_facts(std::string_view image) {
    try {
        const std::optional<pe::IconFile> icon = pe::read_image_icon(image);
        if (!icon) return std::nullopt;
        return IconFacts{icon->images.size(), platform::sha256_hex(pe::encode_icon_file(*icon)), {}};
    } catch (const std::exception& failure) {
        return IconFacts{0, "", platform::failure_message(failure)};
    }
}

// The image's digest but for its checksum, which covers the package too,
// and its certificate directory entry, which signing sets (a build always
// clears it). Hashed in place: the image of an odd client may be large.
std::string image_digest(std::string_view image) {
    std::vector<std::pair<std::size_t, std::size_t>> blanks;  // offset and length, in ascending order
    try {
        const pe::PeImage headers = pe::parse_pe_image(image);
        // Recorded only after the parse has succeeded, so an image that fails to parse leaves the
        // list empty and is hashed unaltered. The checksum field comes before the data directories
        // in the optional header, which gives the ascending order the loop below relies on.
        blanks.emplace_back(headers.optional_header + pe::kOptCheckSum, 4);
        // An image states how many directories it has. Without this test, a shorter list would
        // have eight bytes blanked that belong to something else.
        if (headers.directories.size() > pe::kDirSecurity) {
            // A directory entry is two 32-bit numbers, address and size, hence the 8 both as the
            // stride and as the length.
            blanks.emplace_back(headers.optional_header + pe::kOptDataDirectories + 8 * pe::kDirSecurity, 8);
        }
    } catch (const std::exception&) {
        // Not a readable image: every byte counts.
    }
    platform::Sha256 hash;
    std::size_t done = 0;
    // Each round hashes the bytes up to a blank, then the blank itself. With a checksum at offset
    // 300, bytes 0 to 299 go in, then four zeros, and `done` moves to 304. A blank that started
    // before `done` would make the unsigned subtraction wrap, so the order matters.
    for (const auto& [offset, length] : blanks) {
        hash.update(image.substr(done, offset - done));
        // Zeros stand in for the field instead of skipping it, so the bytes after it keep their
        // positions in what is hashed.
        hash.update(std::string(length, '\0'));
        done = offset + length;
    }
    // The rest after the last blank, or the whole image when there are none.
    hash.update(image.substr(done));
    return hash.finish_hex();
}

// What the header fields left out of the digest hold when a build or a
// signature explains them.
const char* const kFileChecksum = "the file's";
// Both header_fields and build_facts use these exact words. A built client and its project compare
// equal only as long as the two sides share them.
const char* const kSignatureDirectory = "none or the signature's";

// The build makes the checksum cover the whole file and clears the
// certificate directory entry; signing sets both anew. Any other value
// is shown, or two clients of other bytes would have no difference.
Fields header_fields(std::string_view file, std::string_view image, bool signed_file) {
    // Needs both views: the fields lie in `image`, but the checksum is computed over `file`. An
    // offset found in the one holds in the other because the image is the file's beginning.
    std::optional<pe::PeImage> headers;
    try {
        headers = pe::parse_pe_image(image);
    } catch (const std::exception&) {
        return {};
    }
    const std::size_t checksum_offset = headers->optional_header + pe::kOptCheckSum;
    const std::uint32_t checksum = pe::load_u32(image, checksum_offset);
    // The offset is passed along because the PE checksum leaves out its own field; otherwise
    // storing the result would change it.
    const std::uint32_t files = pe::pe_checksum(file, checksum_offset);
    Fields fields = {{"checksum", checksum == files
                                      ? kFileChecksum
                                      : pe::hex_number(checksum) + ", the file's is " + pe::hex_number(files)}};
    const pe::PeDataDirectory directory =
        headers->directories.size() > pe::kDirSecurity ? headers->directories[pe::kDirSecurity] : pe::PeDataDirectory{};
    // With a signature present the entry's values are not shown, since the signature is compared
    // as a fact of its own. Without one, only an empty entry counts as explained.
    const bool explained = signed_file || (directory.address == 0 && directory.size == 0);
    fields.emplace_back("certificate directory", explained ? kSignatureDirectory
                                                           : "offset " + pe::hex_number(directory.address) + ", size " +
                                                                 pe::hex_number(directory.size) +
                                                                 ", naming no certificate table");
    return fields;
}

// The facts of the image in front of the package.
void add_image_facts(ClientFacts& facts, std::string_view image, const std::optional<pe::ImageIdentity>& identity,
                     const std::optional<pe::LauncherMarker>& launcher) {
    // Shared by both kinds of side, so that a built client and a project are judged by the same
    // steps. The header fields are left to the callers, because a project has no finished file to
    // compute a checksum over.
    facts.identity = identity_fields(identity);
    // An unreadable image gets no icon facts at all, so its lack of an icon is not reported as a
    // failure of the icon.
    if (identity) facts.icon = icon_facts(image);
    facts.launcher = launcher;
    facts.image_sha256 = image_digest(image);
}

// A project the build refuses is refused here too, for the same findings.
void refuse_as_build_would(const std::filesystem::path& project, const ClientSpec& spec,
                           const std::vector<Finding>& findings) {
    // An empty refusal means the build would go ahead under the project's own strict and
    // allow_broken settings, even if there are findings.
    platform::Message refusal = findings_refusal(findings, spec.strict, spec.allow_broken);
    if (refusal.empty()) return;
    throw platform::Failure(listed_findings(
        platform::Message(Text::project_at,
                          {platform::quoted(project), platform::Message(Text::build_refuses, {std::move(refusal)})}),
        findings));
}

// Reports removed and changed fields in the old order, then added ones in the new order. From a=1,
// b=2 to b=3, c=4 it gives a removed, b changed from 2 to 3, and c added.
std::vector<ValueChange> field_changes(const Fields& old_values, const Fields& new_values) {
    // The optional result keeps a missing field apart from one whose value is empty.
    const auto find = [](const Fields& values, const std::string& name) -> std::optional<std::string> {
        for (const auto& [key, value] : values) {
            if (key == name) return value;
        }
        return std::nullopt;
    };
    std::vector<ValueChange> changes;
    for (const auto& [name, value] : old_values) {
        const std::optional<std::string> now = find(new_values, name);
        if (!now) {
            changes.push_back({Change::removed, name, value, std::nullopt});
        } else if (*now != value) {
            changes.push_back({Change::changed, name, value, now});
        }
    }
    for (const auto& [name, value] : new_values) {
        if (!find(old_values, name)) changes.push_back({Change::added, name, std::nullopt, value});
    }
    return changes;
}

// Walks both sides in step, as in a merge, which needs the keys of both in the same ascending
// order. With old keys a, b and new keys b, c, it reports a as removed, compares the values of b,
// and reports c as added.
std::vector<ValueChange> metadata_changes(const Metadata& old_metadata, const Metadata& new_metadata) {
    std::vector<ValueChange> changes;
    auto old_item = old_metadata.begin();
    auto new_item = new_metadata.begin();
    while (old_item != old_metadata.end() || new_item != new_metadata.end()) {
        // The end tests come first so that no iterator is dereferenced at its end. If the new side
        // is used up, the loop condition guarantees that the old side still has an item.
        if (new_item == new_metadata.end() || (old_item != old_metadata.end() && old_item->first < new_item->first)) {
            changes.push_back({Change::removed, old_item->first, old_item->second, std::nullopt});
            ++old_item;
        } else if (old_item == old_metadata.end() || new_item->first < old_item->first) {
            changes.push_back({Change::added, new_item->first, std::nullopt, new_item->second});
            ++new_item;
        } else {
            if (old_item->second != new_item->second) {
                changes.push_back({Change::changed, old_item->first, old_item->second, new_item->second});
            }
            ++old_item;
            ++new_item;
        }
    }
    return changes;
}

// Each entry as its name and how many entries of that name come before it.
using EntryKey = std::pair<std::string, std::size_t>;

std::vector<EntryKey> entry_keys(const std::vector<EntryReport>& entries) {
    std::map<std::string, std::size_t> seen;
    std::vector<EntryKey> keys;
    // A count starts at 0 and is raised after use, so the names a, b, a give (a,0), (b,0), (a,1).
    // The keys are therefore unique, and key i belongs to entry i.
    for (const EntryReport& entry : entries) keys.emplace_back(entry.name, seen[entry.name]++);
    return keys;
}

// Where each key stands in `keys`: one lookup per entry, so that a diff
// of many entries costs what reading them does.
std::map<EntryKey, std::size_t> key_positions(const std::vector<EntryKey>& keys) {
    std::map<EntryKey, std::size_t> positions;
    for (std::size_t i = 0; i < keys.size(); ++i) positions.emplace(keys[i], i);
    return positions;
}

// One pass over the old entries finds the removed and changed ones, and a second over the new
// entries finds the added ones. Both passes also collect the names of matched entries, from which
// a change of order is seen.
void compare_entries(const ClientFacts& old_facts, const ClientFacts& new_facts, ClientDiff& diff) {
    const std::vector<EntryKey> old_keys = entry_keys(old_facts.entries);
    const std::vector<EntryKey> new_keys = entry_keys(new_facts.entries);
    const std::map<EntryKey, std::size_t> new_positions = key_positions(new_keys);
    std::vector<std::string> old_common, new_common;
    for (std::size_t i = 0; i < old_keys.size(); ++i) {
        const auto found = new_positions.find(old_keys[i]);
        const EntryReport& old_entry = old_facts.entries[i];
        if (found == new_positions.end()) {
            diff.entries.push_back({Change::removed, old_entry, std::nullopt});
            continue;
        }
        old_common.push_back(old_entry.name);
        const EntryReport& new_entry = new_facts.entries[found->second];
        if (new_entry.sha256 != old_entry.sha256 || new_entry.size != old_entry.size) {
            diff.entries.push_back({Change::changed, old_entry, new_entry});
        }
    }
    const std::map<EntryKey, std::size_t> old_positions = key_positions(old_keys);
    for (std::size_t j = 0; j < new_keys.size(); ++j) {
        if (old_positions.count(new_keys[j]) == 0) {
            diff.entries.push_back({Change::added, std::nullopt, new_facts.entries[j]});
        } else {
            new_common.push_back(new_facts.entries[j].name);
        }
    }
    // Both lists hold the same names equally often, so they can differ only in order. From a, b, c
    // to c, a, d they are a, c and c, a: a new order, besides b removed and d added. When they are
    // equal both orders stay empty, which difference_count reads as no change.
    if (old_common != new_common) {
        diff.old_order = std::move(old_common);
        diff.new_order = std::move(new_common);
    }
}

bool same_icon(const std::optional<IconFacts>& a, const std::optional<IconFacts>& b) {
    if (!a || !b) return !a && !b;
    // Two unreadable icons both have a count of 0 and an empty digest, so only the reason can tell
    // them apart. It is compared in one fixed language, whatever language the user sees.
    return a->images == b->images && a->sha256 == b->sha256 &&
           a->unreadable.text(platform::Language::english) == b->unreadable.text(platform::Language::english);
}

bool same_signature(const std::optional<SignatureFacts>& a, const std::optional<SignatureFacts>& b) {
    if (!a || !b) return !a && !b;
    return a->size == b->size && a->sha256 == b->sha256;
}

// Reduces the marker to its build text. An image without a marker stays nullopt, which equals only
// another nullopt, so gaining or losing the marker counts as a change.
std::optional<std::string> launcher_build(const std::optional<pe::LauncherMarker>& marker) {
    if (!marker) return std::nullopt;
    return pe::launcher_build(*marker);
}

}  // namespace

ClientFacts client_facts(const std::filesystem::path& path, const ProgressReport& progress) {
    // The views used below point into this mapping, so it has to stay open until the digests and
    // the checksum are done.
    const platform::MappedFile file(path);
    const ClientReport report = inspect_client_image(path, file.bytes(), progress);
    const std::string_view image = without_signature(file.bytes());
    ClientFacts facts;
    if (const std::optional<CertificateTable>& table = report.signature) {
        facts.signature =
            SignatureFacts{table->size, platform::sha256_hex(file.bytes().substr(table->offset, table->size))};
    }
    facts.metadata_text = report.metadata_text;
    facts.metadata = report.metadata;
    facts.entries = report.entries;
    // The signature is cut off first and the package second, which leaves the part that
    // corresponds to a project's stamped stub.
    add_image_facts(facts, image.substr(0, report.package_offset), report.identity, report.launcher);
    // Here the whole file goes in, package and signature included, because the checksum is
    // expected to cover all of it.
    facts.header = header_fields(file.bytes(), image.substr(0, report.package_offset), report.signature.has_value());
    return facts;
}

ClientFacts build_facts(const std::filesystem::path& project, const ClientSpec& spec, const ProgressReport& progress) {
    const PreparedClient prepared = preview_client(spec);
    // Comes before the entries are hashed, so a refused project fails without its programs being
    // read for their digests.
    refuse_as_build_would(project, spec, prepared.findings);
    ClientFacts facts;
    facts.metadata_text = prepared.metadata;
    facts.metadata = parse_metadata(prepared.metadata);
    facts.entries = hash_entries(spec.entries, progress);
    add_image_facts(facts, prepared.stub, pe::read_identity(prepared.stub), pe::read_launcher_marker(prepared.stub));
    // No file exists whose checksum could be computed, so the fields get the words header_fields
    // gives a client with a matching checksum and an explained directory entry.
    facts.header = {{"checksum", kFileChecksum}, {"certificate directory", kSignatureDirectory}};
    return facts;
}

const char* change_name(Change change) {
    switch (change) {
    case Change::added: return "added";
    case Change::removed: return "removed";
    // Leaves the switch for the return below it, so that every path returns a name.
    case Change::changed: break;
    }
    return "changed";
}

ClientDiff compare_clients(const ClientFacts& old_facts, const ClientFacts& new_facts) {
    ClientDiff diff;
    diff.metadata = metadata_changes(old_facts.metadata, new_facts.metadata);
    // Looks at the text only when no key differs; otherwise a changed key would count twice, once
    // itself and once through the text.
    diff.metadata_text_changed = diff.metadata.empty() && old_facts.metadata_text != new_facts.metadata_text;
    compare_entries(old_facts, new_facts, diff);
    diff.identity = field_changes(old_facts.identity, new_facts.identity);
    diff.icon_changed = !same_icon(old_facts.icon, new_facts.icon);
    diff.launcher_changed = launcher_build(old_facts.launcher) != launcher_build(new_facts.launcher);
    diff.image_changed = old_facts.image_sha256 != new_facts.image_sha256;
    diff.header = field_changes(old_facts.header, new_facts.header);
    diff.signature_changed = !same_signature(old_facts.signature, new_facts.signature);
    return diff;
}

// Needs identity, icon and launcher to be compared already, as compare_clients does. Differences
// in the header fields play no part, since the digest leaves those fields out.
bool other_stub(const ClientDiff& diff) {
    return diff.image_changed && diff.identity.empty() && !diff.icon_changed && !diff.launcher_changed;
}

std::size_t difference_count(const ClientDiff& diff) {
    // One changed key, a new entry order and two changed version fields make 1 + 1 + 2 = 4. The
    // image digest differs too in that case, but other_stub is false and adds nothing.
    return diff.metadata.size() + (diff.metadata_text_changed ? 1 : 0) + diff.entries.size() +
           (diff.old_order.empty() ? 0 : 1) + diff.identity.size() + (diff.icon_changed ? 1 : 0) +
           (diff.launcher_changed ? 1 : 0) + (other_stub(diff) ? 1 : 0) + diff.header.size() +
           (diff.signature_changed ? 1 : 0);
}

}  // namespace tessarwick::client
