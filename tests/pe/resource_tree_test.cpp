/*
 * Tests reading and encoding the resource directory of a PE image. Round trips go through
 * SyntheticPe, which encodes a list of resources that read_back then parses and lists again.
 * Malformed input comes from RawTree, which writes directories, entries and data entries byte by
 * byte, so it can build trees an encoder would not produce. Such trees can loop or share subtrees,
 * and the reader must refuse them by limits tied to the image size before the work or the output
 * grows out of proportion.
 */
#include "pe/resource_tree.h"

#include "synthetic_pe.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tessarwick::pe {
namespace {

using namespace test;

ResourceId named(const wide_string& name) {
    return {true, 0, name};
}

// Parses the headers first, since the reader needs the section table to turn the tree's addresses
// into file offsets.
std::vector<Resource> read_back(const std::string& bytes) {
    return read_resources(bytes, parse_pe_image(bytes));
}

TEST(ResourceTree, ReadsBackWhatItEncodesInTreeOrder) {
    // Given out of order on purpose, with data of 0, 3, 7 and 1000 bytes and one embedded NUL, so
    // that sorting, padding and lengths are all exercised.
    const std::vector<Resource> resources = {
        {resource_number(16), resource_number(1), 0x409, 0, "version"},
        {named(u"ZZ"), resource_number(5), 0, 1252, "late name"},
        {named(u"AB"), named(u"NAME"), 0x804, 0, std::string("bin\0ary", 7)},
        {resource_number(3), resource_number(2), 0, 0, ""},
        {resource_number(3), resource_number(1), 0x409, 0, "odd"},
        {resource_number(3), resource_number(1), 0, 0, std::string(1000, 'x')},
        {resource_number(24), resource_number(1), 0x409, 0, "<assembly/>"},
    };
    const std::vector<Resource> back = read_back(SyntheticPe::with_resources(resources, false).build());
    const std::size_t order[] = {2, 1, 5, 4, 3, 0, 6};  // names first, then numbers; languages ascending
    ASSERT_EQ(back.size(), resources.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        const Resource& expected = resources[order[i]];
        EXPECT_EQ(back[i].type, expected.type);
        EXPECT_EQ(back[i].name, expected.name);
        EXPECT_EQ(back[i].language, expected.language);
        EXPECT_EQ(back[i].code_page, expected.code_page);
        EXPECT_EQ(back[i].data, expected.data);
    }
}

TEST(ResourceTree, AnImageWithoutResourcesHasNone) {
    SyntheticPe pe;
    EXPECT_TRUE(read_back(pe.build()).empty());
}

// Hand-made trees for the resource section at address 0x2000. Offsets are
// from the start of the section, as in the tree itself.
struct RawTree {
    // Zero-filled, so an untouched area reads as a directory without entries, a name of length 0
    // or a data entry of size 0.
    std::string bytes = std::string(0x400, '\0');

    // Fills in the two counts at the end of the 16-byte directory header: named entries first,
    // then numbered ones. The entries themselves follow at once, 8 bytes each, and have to be
    // written separately.
    void directory(std::uint32_t at, std::uint16_t named, std::uint16_t ids) {
        store_le(bytes, at + 12, named, 2);
        store_le(bytes, at + 14, ids, 2);
    }
    // The top bit selects the meaning of both values. In name it marks the offset of a name string
    // instead of a number; in target it marks a subdirectory instead of a data entry. So
    // entry(0x20, 0, 1, 0x80000040) writes at 0x30 and 0x34 and leads number 1 to the directory at
    // 0x40.
    void entry(std::uint32_t directory_at, std::uint32_t index, std::uint32_t name, std::uint32_t target) {
        store_le(bytes, directory_at + 16 + 8 * index, name, 4);
        store_le(bytes, directory_at + 16 + 8 * index + 4, target, 4);
    }
    // Unlike the offsets elsewhere in the tree, rva is an address in the loaded image: data at
    // section offset 0x80 is given as 0x2080.
    void data_entry(std::uint32_t at, std::uint32_t rva, std::uint32_t size) {
        store_le(bytes, at, rva, 4);
        store_le(bytes, at + 4, size, 4);
    }

    // root (0) -> type 16 (0x20) -> name 1 (0x40) -> language 0x409 -> data entry 0x60
    static RawTree valid() {
        RawTree tree;
        tree.directory(0, 0, 1);
        tree.entry(0, 0, 16, 0x80000020);
        tree.directory(0x20, 0, 1);
        tree.entry(0x20, 0, 1, 0x80000040);
        tree.directory(0x40, 0, 1);
        tree.entry(0x40, 0, 0x409, 0x60);
        tree.data_entry(0x60, 0x2080, 4);
        tree.bytes.replace(0x80, 4, "data");
        return tree;
    }

    std::string image() const {
        // Uses the layout with .reloc at 0x3000, because one case points its data into that
        // section.
        SyntheticPe pe = SyntheticPe::with_resources({}, true);
        pe.raw_resources = bytes;
        return pe.build();
    }
};

TEST(ResourceTree, ReadsAHandMadeTree) {
    // Shows that the unmodified tree is accepted, without which the refusals in the next tests
    // would prove nothing.
    const std::vector<Resource> back = read_back(RawTree::valid().image());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].type, resource_number(16));
    EXPECT_EQ(back[0].language, 0x409u);
    EXPECT_EQ(back[0].data, "data");
}

// The message quotes the size of the image, which differs between cases, so the expected text is
// built from the image itself.
std::string shared_tree_reason(const std::string& image) {
    return "its subtrees are shared: counted each time the tree reaches them, its directories and data entries "
           "come to more than the image's " + std::to_string(image.size()) + " bytes";
}

TEST(ResourceTree, RefusesMalformedTrees) {
    const auto changed = [](const std::function<void(RawTree&)>& change) {
        RawTree tree = RawTree::valid();
        change(tree);
        return tree.image();
    };
    // 30 types share one name directory whose 30 names share one language
    // directory of 30 languages: 27,000 resources from 0x310 bytes.
    const std::string shared_directories = changed([](RawTree& t) {
        // The directories stand at 0, 0x100 and 0x200. Each takes 16 + 30 * 8 = 256 bytes, exactly
        // the distance to the next one, so more than 30 entries would run into the following
        // directory.
        for (std::uint32_t d = 0; d < 3; ++d) {
            t.directory(0x100 * d, 0, 30);
            for (std::uint32_t i = 0; i < 30; ++i) {
                t.entry(0x100 * d, i, i + 1, d < 2 ? 0x80000000 | (0x100 * (d + 1)) : 0x300);
            }
        }
        t.data_entry(0x300, 0x2380, 4);
    });
    // No directory shared, but 1000 languages naming one data entry: it is
    // reached 1000 times, 16,000 bytes from an image of 10,752.
    const std::string shared_data_entry = changed([](RawTree& t) {
        // A directory of 1000 entries at 0x100 ends at 0x2050, so the section has to grow first.
        // The data itself counts just 4 * 1000 = 4,000 bytes, which stays below the image size and
        // leaves the entry limit to refuse it.
        t.bytes.resize(0x2400, '\0');
        t.entry(0x20, 0, 1, 0x80000100);
        t.directory(0x100, 0, 1000);
        for (std::uint32_t i = 0; i < 1000; ++i) t.entry(0x100, i, i, 0x60);
    });
    const struct {
        const char* name;
        std::string image;
        std::string reason;
    } cases[] = {
        {"root outside the section",
         [] {
             std::string image = RawTree::valid().image();
             // Overwrites the address in the third data directory, the one for resources, at 8
             // bytes per directory. It lies in the optional header and not in the tree, so the
             // finished image is patched.
             store_le(image, kOptionalHeader + 112 + 16, 0x9000, 4);
             return image;
         }(),
         "a directory lies outside the section data"},
        {"entries outside the section", changed([](RawTree& t) { t.directory(0, 0, 200); }),
         "a directory's entry list lies outside the section data"},
        {"entry counts of 65535", changed([](RawTree& t) { t.directory(0, 0xFFFF, 0xFFFF); }),
         "a directory's entry list lies outside the section data"},
        {"data address and size wrapping 32 bits", changed([](RawTree& t) { t.data_entry(0x60, 0xFFFFFFF0, 0x20); }),
         "resource data lies outside the section data"},
        {"empty data in a section without file data", [] {
             RawTree tree = RawTree::valid();
             tree.data_entry(0x60, 0x3000, 0);  // the address of .reloc
             std::string image = tree.image();
             const std::size_t reloc_header = kSectionTable + 2 * kSectionHeaderSize;
             // Even data of size 0 must lie in a section that has file bytes; otherwise the far
             // raw pointer set below could become the start of a read.
             store_le(image, reloc_header + kSecRawSize, 0, 4);
             store_le(image, reloc_header + kSecRawPointer, 0x7FFFFFF0, 4);
             return image;
         }(),
         "resource data lies outside the section data"},
        {"subdirectory outside the section", changed([](RawTree& t) { t.entry(0, 0, 16, 0x8FFFFFF0); }),
         "a directory lies outside the section data"},
        {"name outside the section", changed([](RawTree& t) { t.entry(0, 0, 0xFFFFFFF0, 0x80000020); }),
         "a name lies outside the section data"},
        {"name longer than the section", changed([](RawTree& t) {
             t.entry(0, 0, 0x80000100, 0x80000020);
             // A name starts with a 16-bit count of UTF-16 units, so 0xFFFF claims 131,070 bytes,
             // far more than the section holds.
             store_le(t.bytes, 0x100, 0xFFFF, 2);
         }),
         "a name lies outside the section data"},
        {"data entry outside the section", changed([](RawTree& t) { t.entry(0x40, 0, 0x409, 0x7FFFFFF0); }),
         "a data entry lies outside the section data"},
        {"data outside the section", changed([](RawTree& t) { t.data_entry(0x60, 0x2080, 0x800); }),
         "resource data lies outside the section data"},
        {"data in the headers", changed([](RawTree& t) { t.data_entry(0x60, 0x10, 4); }),
         "resource data lies outside the section data"},
        {"type leads to data", changed([](RawTree& t) { t.entry(0, 0, 16, 0x60); }),
         "a data entry stands where a directory belongs"},
        {"loop back to the root", changed([](RawTree& t) { t.entry(0x20, 0, 1, 0x80000000); }),
         "a directory stands where a data entry belongs (it loops)"},
        {"directory points at itself", changed([](RawTree& t) { t.entry(0x40, 0, 0x409, 0x80000040); }),
         "a directory stands where a data entry belongs (it loops)"},
        {"language by name", changed([](RawTree& t) {
             t.directory(0x40, 1, 0);
             t.entry(0x40, 0, 0x80000100, 0x60);
         }),
         "a language is given by name"},
        {"same resource twice", changed([](RawTree& t) {
             t.directory(0, 0, 2);
             // Both root entries have number 16 and lead to the same subtree, so type, name and
             // language all repeat.
             t.entry(0, 1, 16, 0x80000020);
         }),
         "it lists the same resource twice"},
        {"one long name shared by many entries", changed([](RawTree& t) {
             t.entry(0, 0, 16, 0x80000100);
             t.directory(0x100, 7, 0);
             for (std::uint32_t i = 0; i < 7; ++i) t.entry(0x100, i, 0x80000200, 0x80000040);
             // 240 units are 480 bytes, counted again for each of the 7 entries: 3,360 bytes out
             // of one stored name. The limit therefore has to cover names as well as data.
             store_le(t.bytes, 0x200, 240, 2);
         }),
         "it holds more data than the image (it loops or is shared)"},
        {"shared subtrees multiplying the entries", shared_directories, shared_tree_reason(shared_directories)},
        {"one data entry under many languages", shared_data_entry, shared_tree_reason(shared_data_entry)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read_back(c.image);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            // The whole text is compared, so a case also fails when a different check refuses the
            // tree first.
            EXPECT_EQ(std::string(failure.what()), "not a valid PE image: resource directory: " + c.reason);
        }
    }
}

TEST(ResourceTree, RefusesSharedDataBeyondTheImageSize) {
    // 2 x 2 x 2 leaves all naming one 0x400-byte block: fewer entries than
    // the budget, more data than the image holds.
    RawTree tree;
    // Directories at 0, 0x20 and 0x40, each exactly 0x20 bytes with its two entries. The walk
    // meets 1 + 2 + 4 directories and 8 data entries, only 352 bytes in all.
    for (std::uint32_t d = 0; d < 3; ++d) {
        tree.directory(0x20 * d, 0, 2);
        for (std::uint32_t i = 0; i < 2; ++i) tree.entry(0x20 * d, i, i + 1, d < 2 ? 0x80000000 | (0x20 * (d + 1)) : 0x60);
    }
    // The data is the entire section, tree included. Its 0x400 bytes are reached by 8 leaves,
    // which makes 8,192 bytes of output.
    tree.data_entry(0x60, 0x2000, 0x400);
    const std::string image = tree.image();
    try {
        read_back(image);
        FAIL() << "accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(),
                     "not a valid PE image: resource directory: it holds more data than the image (it loops or is shared)");
    }
}

TEST(ResourceTree, RefusesToEncodeADirectoryOfMoreThan65535Entries) {
    std::vector<Resource> types;
    // 65,536 types make one entry too many for the root: its 16-bit count would wrap to 0 and the
    // encoded tree would look empty.
    for (std::uint32_t type = 1; type <= 0x10000; ++type) types.push_back({resource_number(type), resource_number(1), 0, 0, {}});
    try {
        encode_resource_section(types, 0x1000);
        FAIL() << "accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(),
                     "the resources do not fit a resource directory (more than 65535 named or numbered entries at one level)");
    }
    // One type fewer gives exactly 65,535, the largest count that fits, and that has to survive
    // encoding and reading without tripping the limits against shared trees.
    types.pop_back();
    EXPECT_EQ(read_back(SyntheticPe::with_resources(types, false).build()).size(), 0xFFFFu);
}

}  // namespace
}  // namespace tessarwick::pe
