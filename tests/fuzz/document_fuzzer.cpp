/*
** Fuzz target for the metadata document an editor keeps: the input is a
** metadata text. Read and written back, it is the same bytes; every edit
** (set, rename, remove) leaves the launcher reading exactly the map it
** should, and nothing else changed.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise that the Builder relies on.
*/
#include "client/projects/metadata_document.h"
#include "package/metadata.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick;
using namespace tessarwick::client;

// Values with the endings the launcher treats specially.
const std::string_view kValues[] = {"", "v", "v\r", "=\r\r", " a=b "};
const KeyOrder kOrder = {"product_name", "version", "native_mode", "nodes", "route."};

void expect_reads(const MetadataDocument& document, const Metadata& expected) {
    if (parse_metadata(document_text(document)) != expected) std::abort();
}

void check_edits(const MetadataDocument& original, const Metadata& metadata, const std::string& key) {
    for (const std::string_view value : kValues) {
        MetadataDocument document = original;
        set_document_value(document, key, value, kOrder);
        Metadata expected = metadata;
        expected[key] = std::string(value);
        expect_reads(document, expected);
    }
    MetadataDocument removed = original;
    remove_document_key(removed, key);
    Metadata without = metadata;
    without.erase(key);
    expect_reads(removed, without);
    if (metadata.count(key) == 0 || metadata.count(key + "~")) return;
    MetadataDocument renamed = original;
    rename_document_key(renamed, key, key + "~");
    without[key + "~"] = metadata.at(key);
    expect_reads(renamed, without);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MetadataDocument document = read_metadata_document(text);
    if (document_text(document) != text) std::abort();
    const Metadata metadata = parse_metadata(text);
    for (const auto& [key, value] : metadata) {
        if (document_value(document, key) != value) std::abort();
    }
    if (document_keys(document).size() != metadata.size()) std::abort();
    int edited = 0;
    for (const auto& entry : metadata) {
        if (++edited > 8) break;
        check_edits(document, metadata, entry.first);
    }
    for (const std::string key : {"version", "route.new", "unknown"}) check_edits(document, metadata, key);
    return 0;
}
