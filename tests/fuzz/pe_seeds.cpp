/*
** Writes the seeds of the pe, stamp and icon fuzz targets into
** tests/fuzz/corpus/pe and tests/fuzz/corpus/icon (given as the argument):
** the real stub cut down to its headers and resources, images and icons
** made by the unit tests' helpers, and one of each hostile shape the
** readers must refuse quickly. The inputs that once broke the tool are
** seeds as they are kept, in tests/pe/findings (scripts/fuzz).
**
**   build/fuzz/tests/fuzz/pe_seeds tests/fuzz/corpus
*/
#include "client/building/client_identity.h"
#include "icon_fixture.h"
#include "pe/identity_stamp.h"
#include "pe/le_bytes.h"
#include "pe/pe_image.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace tessarwick;
using pe::resource_number;
using pe::store_le;

// The stub with only its headers and resource section: the other sections
// keep their headers but lose their file data, which the readers do not
// need, so the seed is a few KiB instead of a megabyte.
std::string stub_resources() {
    // The seed starts with the stub's headers copied byte for byte, so each header_offset found in
    // the stub is also valid in the seed. A section is kept only if its virtual address equals the
    // resource directory's address.
    std::string stub = test::read_file(TW_STUB);
    const pe::PeImage image = pe::parse_pe_image(stub);
    const std::uint32_t resources = pe::data_directory(image, pe::kDirResources).address;
    std::string seed = stub.substr(0, image.size_of_headers);
    for (const pe::PeSection& section : image.sections) {
        const bool keep = section.virtual_address == resources;
        // The pointer is written before the data is appended, because seed.size() is at this
        // moment the offset where the section's bytes will land.
        store_le(seed, section.header_offset + pe::kSecRawPointer, keep ? seed.size() : 0, 4);
        store_le(seed, section.header_offset + pe::kSecRawSize, keep ? section.raw_size : 0, 4);
        if (keep) seed += stub.substr(section.raw_pointer, section.raw_size);
    }
    return seed;
}

// Builds a 6-byte header (0, type 1, count) and then 14 bytes per image. The ids run from 1 to
// `images`, and many_kinds has to supply icon resources under the same numbers.
std::string icon_group(std::uint16_t images) {
    std::string group;
    pe::append_le(group, 0, 2);
    pe::append_le(group, 1, 2);
    pe::append_le(group, images, 2);
    for (std::uint16_t i = 1; i <= images; ++i) {
        // The explicit length 8 keeps the embedded zero bytes; without it the string would end
        // after the second byte. The fields are width 16, height 16, no colour count, one plane
        // and 32 bits per pixel.
        group += std::string("\x10\x10\0\0\x01\0\x20\0", 8);
        // 0x468 is 1128 bytes: a 40-byte header, 16 * 16 * 4 of pixels and 16 * 4 of mask.
        pe::append_le(group, 0x468, 4);
        pe::append_le(group, i, 2);
    }
    return group;
}

// The version resource has to stay first, since main takes element 0 alone for some seeds. The
// rest mixes numbered and named types, several languages and a code page.
std::vector<pe::Resource> many_kinds() {
    const std::string version =
        pe::encode_version_info(client::version_info_for(client::identity_from_metadata({}, "Game.exe")));
    const std::string image = test::bitmap_image(16, 0xFF2040D0).data;
    return {
        {resource_number(pe::kResourceVersion), resource_number(1), 0x409, 0, version},
        {resource_number(pe::kResourceGroupIcon), {true, 0, u"APPICON"}, 0x409, 0, icon_group(2)},
        {resource_number(pe::kResourceIcon), resource_number(1), 0x409, 0, image},
        {resource_number(pe::kResourceIcon), resource_number(2), 0x409, 0, image},
        {resource_number(6), resource_number(7), 0x804, 936, "strings"},
        {resource_number(24), resource_number(1), 0x409, 0, "<assembly/>"},
        {{true, 0, u"CUSTOM"}, {true, 0, u"NAME"}, 0, 0, "custom"},
    };
}

// A resource section written by hand, at address 0x2000 as the synthetic
// images place it: root (0) -> type 16 (0x20) -> name 1 (0x40) -> language
// 0x409 -> data entry 0x60 -> 4 bytes at 0x80, with `change` applied.
std::string hand_made_tree(void (*change)(std::string&)) {
    std::string tree(0x400, '\0');
    // Writes a directory with a single numbered entry: the count at +14, the id at +16, the target
    // at +20. A target with its high bit set leads to another directory, so 0x80000020 means the
    // one at 0x20, while plain 0x60 is a data entry.
    const auto directory = [&](std::uint32_t at, std::uint32_t id, std::uint32_t target) {
        store_le(tree, at + 14, 1, 2);
        store_le(tree, at + 16, id, 4);
        store_le(tree, at + 20, target, 4);
    };
    directory(0, 16, 0x80000020);
    directory(0x20, 1, 0x80000040);
    directory(0x40, 0x409, 0x60);
    // A data entry holds an image address, not an offset in the section: 0x2000 + 0x80 = 0x2080.
    store_le(tree, 0x60, 0x2080, 4);
    store_le(tree, 0x64, 4, 4);
    tree.replace(0x80, 4, "data");
    // Runs after the valid tree is complete, so a change can overwrite any field of it.
    change(tree);
    test::SyntheticPe pe = test::SyntheticPe::with_resources({}, true);
    pe.raw_resources = tree;
    return pe.build();
}

// Takes the image by value, so one base image can serve for several damaged seeds.
std::string with_field(std::string image, std::size_t at, std::uint64_t value, unsigned width) {
    store_le(image, at, value, width);
    return image;
}

// Offsets count from the start of the file: the type is at 2, the count at 4, and the first entry
// begins at 6, with its size at 6 + 8 and its image offset at 6 + 12.
std::string ico_with_field(std::size_t at, std::uint64_t value, unsigned width) {
    return with_field(test::ico_file({test::bitmap_image(16, 0xFF00FF00)}), at, value, width);
}

std::string shared_image(std::uint16_t entries) {
    std::string file = test::ico_file({test::bitmap_image(16, 0xFF00FF00)});
    // The entry and the image must be taken out before the file is cut back to its 6-byte header.
    const std::string entry = file.substr(6, 16);
    const std::string image = file.substr(6 + 16);
    file = file.substr(0, 6);
    store_le(file, 4, entries, 2);
    // Each copy points at the one image behind the directory; with 100 entries that is 6 + 1600 =
    // 1606. The 12 is relative to the entry, which stands alone here.
    for (std::uint16_t i = 0; i < entries; ++i) file += with_field(entry, 12, 6 + 16u * entries, 4);
    return file + image;
}

void write(const fs::path& folder, const std::string& name, const std::string& bytes) {
    fs::create_directories(folder);
    test::write_bytes(folder / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pe_seeds CORPUS_FOLDER\n");
        return 2;
    }
    // This local does not get in the way of the namespace: a name before :: is looked up among
    // namespaces and types only.
    const fs::path pe = fs::path(argv[1]) / "pe";
    const fs::path icon = fs::path(argv[1]) / "icon";
    const pe::IconFile sample = pe::parse_icon_file(test::ico_file({test::bitmap_image(16, 0xFFD04020)}));
    const std::size_t text = test::kSectionTable;
    const std::size_t rsrc = test::kSectionTable + pe::kSectionHeaderSize;

    write(pe, "stub_resources", stub_resources());
    write(pe, "version_last", test::SyntheticPe::with_resources({many_kinds()[0]}, false).build());
    write(pe, "many_kinds_then_reloc", test::SyntheticPe::with_resources(many_kinds(), true).build());
    write(pe, "room_in_place", test::SyntheticPe::with_resources(
                                   {{resource_number(16), resource_number(1), 0x409, 0, std::string(0x1000, 'v')}}, true)
                                   .build());
    write(pe, "no_resources", test::SyntheticPe{}.build());
    write(pe, "stamped",
          pe::stamp_identity(test::SyntheticPe::with_resources({}, true).build(),
                             client::version_info_for(client::identity_from_metadata({}, "Game.exe")), &sample));
    write(pe, "tree_loops_to_root", hand_made_tree([](std::string& t) { store_le(t, 0x44, 0x80000000, 4); }));
    // One 4-byte write fills both 16-bit counts of the root, named and numbered, with 65535 each,
    // far more entries than 0x400 bytes can hold.
    write(pe, "tree_counts_65535", hand_made_tree([](std::string& t) { store_le(t, 12, 0xFFFFFFFF, 4); }));
    // In 32 bits 0xFFFFFFF0 + 0x20 comes to 0x10, so a bounds check on the wrapped sum would let
    // this entry pass.
    write(pe, "tree_data_wraps", hand_made_tree([](std::string& t) { store_le(t, 0x60, 0xFFFFFFF0, 4); store_le(t, 0x64, 0x20, 4); }));
    // The high bit turns the root entry's id into the offset of a name, here 0x7FFFFFF0, far
    // outside the section.
    write(pe, "tree_name_wraps", hand_made_tree([](std::string& t) { store_le(t, 0x10, 0xFFFFFFF0, 4); }));
    const std::string plain = test::SyntheticPe::with_resources({many_kinds()[0]}, true).build();
    // Offset 60 of the optional header is the size of the headers, in 32-bit and 64-bit images
    // alike.
    write(pe, "headers_past_end", with_field(plain, test::kOptionalHeader + 60, 0x100000, 4));
    write(pe, "section_past_end", with_field(plain, text + pe::kSecRawSize, 0x7FFFFFFF, 4));
    write(pe, "section_pointer_wraps", with_field(plain, text + pe::kSecRawPointer, 0xFFFFFF00, 4));
    write(pe, "sections_share_data", with_field(plain, rsrc + pe::kSecRawSize, 0x410, 4));
    write(icon, "one_bitmap", test::ico_file({test::bitmap_image(16, 0xFF00FF00)}));
    write(icon, "three_bitmaps", test::ico_file({test::bitmap_image(16, 1), test::bitmap_image(24, 2), test::bitmap_image(32, 3)}));
    write(icon, "png_and_bitmap", test::ico_file({test::png_image(0), test::bitmap_image(16, 4)}));
    // The inner call sets the image offset and the outer one the size; their 32-bit sum wraps to
    // 0x10.
    write(icon, "offset_and_size_wrap", with_field(ico_with_field(6 + 12, 0xFFFFFFF0, 4), 6 + 8, 0x20, 4));
    write(icon, "count_65535", ico_with_field(4, 0xFFFF, 2));
    // Offset 6 is the directory entry itself, so the image would begin inside the directory.
    write(icon, "image_in_directory", ico_with_field(6 + 12, 6, 4));
    write(icon, "cursor", ico_with_field(2, 2, 2));
    write(icon, "empty_image", ico_with_field(6 + 8, 0, 4));
    // Copying the image once per entry would yield far more bytes than the file has, which
    // check_icon in the icon target forbids.
    write(icon, "one_image_shared_100_times", shared_image(100));
    return 0;
}
