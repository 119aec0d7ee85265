/*
** Fuzz target for stamping a client's identity into a stub, as build does:
** the input is the stub, given a version and then a version and an icon.
** Whatever the stub, a stamp that succeeds must give an image the tool
** and the launcher read back, that Windows would load as it would the
** stub, that keeps every other section's bytes, and that can be stamped
** again in place (as build --replace-package does).
**
** Refusing a stub with a runtime error is the stamp's proper answer; any
** other exception, a crash, a sanitizer report, a leak, a hang, or a
** broken promise below is a finding.
*/
#include "client/building/client_identity.h"
#include "client/building/package_layout.h"
#include "package/package_reader.h"
#include "pe/identity_stamp.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/resource_tree.h"

#include "fuzz_checks.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::pe;
using namespace tessarwick::client;

VersionInfo identity(const std::string& product) {
    return version_info_for(identity_from_metadata(
        tessarwick::parse_metadata("product_name=" + product + "\nversion=1.2.3.4\n"), "Fuzz.exe"));
}

// Two small bitmaps, as an .ico holds them.
IconFile sample_icon() {
    std::string file;
    append_le(file, 0, 2);
    append_le(file, 1, 2);
    append_le(file, 2, 2);
    std::string images;
    for (std::uint32_t side : {16u, 32u}) {
        std::string dib;
        append_le(dib, 40, 4);
        append_le(dib, side, 4);
        append_le(dib, 2 * side, 4);
        append_le(dib, 1, 2);
        append_le(dib, 32, 2);
        dib.resize(40, '\0');  // no compression, no colour table
        dib.resize(40 + side * side * 4 + side * 4, '\x7F');
        file.push_back(static_cast<char>(side));
        file.push_back(static_cast<char>(side));
        append_le(file, 0, 2);
        append_le(file, 1, 2);
        append_le(file, 32, 2);
        append_le(file, dib.size(), 4);
        append_le(file, 6 + 2 * 16 + images.size(), 4);
        images += dib;
    }
    return parse_icon_file(file + images);
}

// The stamped image with a small package after it, as build writes it.
std::string with_package(const std::string& image) {
    const std::string metadata = "product_name=Fuzz\n";
    std::string package = encode_header(1, metadata.size()) + metadata + encode_entry_head("game.exe", 2) + "MZ";
    return image + package + encode_trailer(image.size(), package.size());
}

void check_stamped(std::string_view stub, const std::string& stamped, const IconFile* icon) {
    const PeImage before = parse_pe_image(stub);
    const PeImage after = parse_pe_image(stamped);
    refuse_unloadable_layout(after);  // the stub passed it
    fuzz::require(after.image_end == stamped.size(), "bytes after the stamped image");
    const std::uint64_t field = after.optional_header + kOptCheckSum;
    fuzz::require(load_u32(stamped, field) == pe_checksum(stamped, field), "a wrong checksum");

    const std::uint32_t old_resources = data_directory(before, kDirResources).address;
    for (const PeSection& section : before.sections) {
        if (section.raw_size == 0 || (old_resources != 0 && section.virtual_address == old_resources)) continue;
        fuzz::require(stamped.compare(section.raw_pointer, section.raw_size, stub.substr(section.raw_pointer, section.raw_size)) == 0,
                      "a section's bytes changed");
    }

    const ImageIdentity found = read_identity(stamped);
    fuzz::require(found.version.has_value(), "no version information after stamping");
    const VersionInfo expected = identity("Fuzz");
    fuzz::require(found.version->strings.size() == expected.strings.size(), "not the version stamped");
    for (std::size_t i = 0; i < expected.strings.size(); ++i) {
        fuzz::require(found.version->strings[i].value == expected.strings[i].value, "not the version stamped");
    }
    fuzz::require(!icon || (found.icon_groups == 1 && found.icon_images == icon->images.size()), "not the icon stamped");

    const std::string client = with_package(stamped);
    tessarwick::open_package(client);
    read_identity(client);

    // The same identity again: resources of the same size fit where they are.
    const std::string again = stamp_identity(stamped, identity("Fuzz"), nullptr);
    fuzz::require(parse_pe_image(again).sections.size() == after.sections.size(), "stamping again added a section");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const IconFile icon = sample_icon();
    const std::string_view stub(reinterpret_cast<const char*>(data), size);
    for (const IconFile* with : {static_cast<const IconFile*>(nullptr), &icon}) {
        std::string stamped;
        if (!fuzz::refusals_only([&] { stamped = stamp_identity(stub, identity("Fuzz"), with); })) return 0;
        // From here on a refusal is a finding too: the stamp accepted the stub.
        try {
            check_stamped(stub, stamped, with);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "finding: the stamped image: %s\n", failure.what());
            std::abort();
        }
    }
    return 0;
}
