/*
 * Checks that a version resource and an icon can be written into a Windows executable, and that
 * images which cannot take the edit are refused. Images built in memory and the launcher stub go
 * through stamp_identity, and the result is parsed again: expect_consistent compares headers,
 * section layout and checksum, while expect_version and read_back look at the resources. The
 * synthetic images differ in where the resource section sits and how much room it has, which
 * decides between rewriting it in place and appending a new one.
 */
#include "client/building/client_identity.h"
#include "pe/identity_stamp.h"

#include "icon_fixture.h"
#include "pe/pe_checksum.h"
#include "pe/resource_section.h"
#include "stub_file.h"
#include "synthetic_pe.h"
#include "tessarwick_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace tessarwick::pe {
namespace {

using namespace test;

// What the Windows loader and resource functions rely on after an edit.
void expect_consistent(const std::string& bytes) {
    const PeImage image = parse_pe_image(bytes);
    EXPECT_EQ(image.image_end, bytes.size()) << "bytes after the image";
    std::uint64_t raw_total = 0;
    for (std::size_t i = 0; i < image.sections.size(); ++i) {
        const PeSection& section = image.sections[i];
        SCOPED_TRACE(section.name);
        EXPECT_EQ(section.raw_pointer % image.file_alignment, 0u);
        EXPECT_EQ(section.raw_size % image.file_alignment, 0u);
        if (i > 0) {
            const PeSection& before = image.sections[i - 1];
            // Sections must follow each other in the address space with nothing but rounding
            // between them: one at 0x1000 with a virtual size of 0x1234 and an alignment of 0x1000
            // ends at 0x2234, so the next has to start at 0x3000.
            EXPECT_EQ(section.virtual_address, align_up(before.virtual_address + before.virtual_size, image.section_alignment));
        }
        raw_total += section.raw_size;
    }
    // back() needs at least one section, so an image without sections must be stamped before it is
    // passed here.
    const PeSection& last = image.sections.back();
    EXPECT_EQ(image.size_of_image, align_up(last.virtual_address + last.virtual_size, image.section_alignment));
    EXPECT_EQ(load_u32(bytes, image.optional_header + kOptSizeOfInitializedData), raw_total);
    const PeDataDirectory resources = data_directory(image, kDirResources);
    const auto holder = std::find_if(image.sections.begin(), image.sections.end(),
                                     [&](const PeSection& s) { return s.virtual_address == resources.address; });
    ASSERT_NE(holder, image.sections.end());
    EXPECT_LE(resources.size, holder->virtual_size);
    // The checksum leaves out its own four bytes, so the function has to be told where the field
    // is.
    EXPECT_EQ(pe_checksum(bytes, image.optional_header + kOptCheckSum), load_u32(bytes, image.optional_header + kOptCheckSum));
}

// A failed ASSERT returns from this helper only, and the calling test runs on. Strings are
// compared by position, so their order counts, and the sizes must match before both lists are
// indexed together.
void expect_version(const ImageIdentity& found, const VersionInfo& expected) {
    ASSERT_TRUE(found.version.has_value());
    EXPECT_EQ(found.version->file_version, expected.file_version);
    EXPECT_EQ(found.version->product_version, expected.product_version);
    ASSERT_EQ(found.version->strings.size(), expected.strings.size());
    for (std::size_t i = 0; i < expected.strings.size(); ++i) {
        EXPECT_EQ(found.version->strings[i].key, expected.strings[i].key);
        EXPECT_EQ(found.version->strings[i].value, expected.strings[i].value);
    }
}

VersionInfo default_identity() {
    return client::version_info_for(client::identity_from_metadata({}, "Game.exe"));
}

VersionInfo sample_identity() {
    return client::version_info_for(client::identity_from_metadata(
        parse_metadata("product_name=天穹 Online\nversion=3.14.159-rc1\ncompany_name=Skyvault Games\n"
                       "file_description=天穹 client\ncopyright=© 2025 Skyvault\noriginal_filename=Skyvault.exe\n"
                       "internal_name=Skyvault\n"),
        "Game.exe"));
}

IconFile sample_icon() {
    return parse_icon_file(ico_file({bitmap_image(16, 0xFFFF0000), bitmap_image(32, 0xFF0000FF), bitmap_image(48, 0xFF00FF00)}));
}

// The launcher's own icon, as the stub carries it.
IconFile launcher_icon() {
    return parse_icon_file(test::read_file(TW_LAUNCHER_ICON));
}

// The size sets how much room the stub's resource section has. The content is filler and no valid
// version block, so stamping has to replace it without depending on what it says.
Resource version_resource(std::size_t size) {
    return {resource_number(kResourceVersion), resource_number(1), 0x409, 0, std::string(size, 'v')};
}

std::vector<Resource> read_back(const std::string& bytes) {
    return read_resources(bytes, parse_pe_image(bytes));
}

TEST(IdentityStamp, EveryPlacementOfTheResourceSectionGivesAConsistentImage) {
    const IconFile icon = sample_icon();
    // A resource section at the end can grow or shrink in place, so the count stays 2. With .reloc
    // behind it, it is reused only if the new data fits: 0x1000 bytes hold the version texts,
    // while 0x40 bytes cannot hold version and icon, so a fourth section is appended and the
    // directory moves to index 3. A stub without resources goes from one section to two.
    const struct {
        const char* name;
        SyntheticPe pe;
        bool with_icon;
        std::size_t sections;       // after stamping
        std::size_t resource_index;  // the section the resource directory names
    } cases[] = {
        {"last section, grown", SyntheticPe::with_resources({version_resource(0x40)}, false), true, 2, 1},
        {"last section, shrunk", SyntheticPe::with_resources({version_resource(0x3000)}, false), false, 2, 1},
        {"followed by a section, fits", SyntheticPe::with_resources({version_resource(0x1000)}, true), false, 3, 1},
        {"followed by a section, too small", SyntheticPe::with_resources({version_resource(0x40)}, true), true, 4, 3},
        {"no resources at all", SyntheticPe{}, true, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stub = c.pe.build();
        const std::string stamped = stamp_identity(stub, sample_identity(), c.with_icon ? &icon : nullptr);
        expect_consistent(stamped);
        const PeImage image = parse_pe_image(stamped);
        ASSERT_EQ(image.sections.size(), c.sections);
        EXPECT_EQ(data_directory(image, kDirResources).address, image.sections[c.resource_index].virtual_address);
        EXPECT_EQ(stamped.substr(0x200, 0x400), stub.substr(0x200, 0x400)) << "code moved";
        const ImageIdentity found = read_identity(stamped);
        expect_version(found, sample_identity());
        EXPECT_EQ(found.icon_groups, c.with_icon ? 1u : 0u);
        EXPECT_EQ(found.icon_images, c.with_icon ? 3u : 0u);
    }
}

// The resource section is last in the address space but not in the file,
// so it is written over in place, and grows into its file data: SizeOfImage,
// which ended with it, must grow too, or Windows would not load the client.
TEST(IdentityStamp, AResourceSectionGrownInPlaceStaysInsideTheImage) {
    std::string stub = SyntheticPe::with_resources({}, false).build();
    const PeImage before = parse_pe_image(stub);
    const PeSection& text = before.sections[0];
    const PeSection& rsrc = before.sections[1];
    stub.resize(stub.size() + 0x1000, '\0');  // the resource section's file data, ample
    store_le(stub, rsrc.header_offset + kSecRawSize, rsrc.raw_size + 0x1000, 4);
    // The pointer must be stored before the copy is appended, because stub.size() is at this
    // moment the offset where the copy will begin. The old bytes stay behind with no section
    // pointing to them.
    store_le(stub, text.header_offset + kSecRawPointer, stub.size(), 4);
    stub += stub.substr(text.raw_pointer, text.raw_size);
    // Ends the image exactly where .rsrc ends, without rounding up, so growth of even a few bytes
    // passes the stated size unless SizeOfImage is raised with it.
    store_le(stub, kOptionalHeader + kOptSizeOfImage, rsrc.virtual_address + rsrc.virtual_size, 4);
    // The handmade layout must be accepted before stamping, or the same check on the result would
    // say nothing about the stamp.
    ASSERT_NO_THROW(refuse_unloadable_layout(parse_pe_image(stub)));

    const std::string stamped = stamp_identity(stub, sample_identity(), nullptr);
    const PeImage after = parse_pe_image(stamped);
    ASSERT_EQ(after.sections.size(), 2u) << "written over in place";
    EXPECT_GT(after.sections[1].virtual_size, rsrc.virtual_size);
    EXPECT_NO_THROW(refuse_unloadable_layout(after));
    expect_version(read_identity(stamped), sample_identity());
}

TEST(IdentityStamp, AnOutgrownResourceSectionIsClearedAndTheNewOneAppended) {
    const std::string stub = SyntheticPe::with_resources({version_resource(0x40)}, true).build();
    const IconFile icon = sample_icon();
    const std::string stamped = stamp_identity(stub, sample_identity(), &icon);
    const PeImage before = parse_pe_image(stub);
    const PeImage after = parse_pe_image(stamped);
    const PeSection& old_section = after.sections[1];
    EXPECT_EQ(old_section.virtual_address, before.sections[1].virtual_address);
    // The old section keeps its header and address, since dropping it would leave a gap in the
    // address space, but no stale resource bytes may remain in it.
    EXPECT_EQ(stamped.substr(old_section.raw_pointer, old_section.raw_size), std::string(old_section.raw_size, '\0'));
    EXPECT_EQ(stamped.substr(after.sections[2].raw_pointer, after.sections[2].raw_size),
              stub.substr(before.sections[2].raw_pointer, before.sections[2].raw_size)) << "relocations moved";
    EXPECT_EQ(after.sections[3].name, ".rsrc");
    EXPECT_EQ(after.sections[3].characteristics, 0x40000040u);
}

TEST(IdentityStamp, ReplacesVersionAndIconsAndKeepsEveryOtherResource) {
    const ResourceId app_icon{true, 0, u"APPICON"};
    // The list is not in type order, but reading back gives it sorted, so the indexes below follow
    // that order: icon images, type 6, groups with the named one first, version, type 24.
    const std::vector<Resource> stub_resources = {
        {resource_number(24), resource_number(1), 0x409, 0, "<assembly/>"},
        {resource_number(6), resource_number(7), 0x804, 936, "strings"},
        {resource_number(kResourceVersion), resource_number(1), 0x409, 0, "old en"},
        {resource_number(kResourceVersion), resource_number(1), 0x804, 0, "old zh"},
        {resource_number(kResourceGroupIcon), app_icon, 0, 0, "old group"},
        {resource_number(kResourceGroupIcon), resource_number(5), 0, 0, "other group"},
        {resource_number(kResourceIcon), resource_number(1), 0, 0, "old image 1"},
        {resource_number(kResourceIcon), resource_number(9), 0, 0, "old image 9"},
    };
    const std::string stub = SyntheticPe::with_resources(stub_resources, true).build();
    const IconFile icon = sample_icon();
    const std::string version = encode_version_info(sample_identity());

    const std::vector<Resource> without_icon = read_back(stamp_identity(stub, sample_identity(), nullptr));
    // Eight resources become seven because a single version, in language 0x409, takes the place of
    // both old ones.
    ASSERT_EQ(without_icon.size(), 7u);
    EXPECT_EQ(without_icon[6].type, resource_number(24));
    EXPECT_EQ(without_icon[5].data, version);
    EXPECT_EQ(without_icon[5].language, 0x409u);
    EXPECT_EQ(without_icon[3].data, "old group");  // icons stay without an icon file
    EXPECT_EQ(without_icon[4].data, "other group");

    const std::vector<Resource> with_icon = read_back(stamp_identity(stub, sample_identity(), &icon));
    // Two versions, two groups and two images go, which leaves two of the eight; three images, one
    // group and one version come in and make seven again. Old image 9 must go although no new
    // image takes its number.
    ASSERT_EQ(with_icon.size(), 7u);
    for (std::size_t i = 0; i < 3; ++i) {  // icon images 1 to 3, language of the old group
        SCOPED_TRACE(i);
        EXPECT_EQ(with_icon[i].type, resource_number(kResourceIcon));
        EXPECT_EQ(with_icon[i].name, resource_number(static_cast<std::uint32_t>(i + 1)));
        EXPECT_EQ(with_icon[i].language, 0u);
        EXPECT_EQ(with_icon[i].data, icon.images[i].data);
    }
    EXPECT_EQ(with_icon[3].type, resource_number(6));
    EXPECT_EQ(with_icon[3].data, "strings");
    EXPECT_EQ(with_icon[3].code_page, 936u);
    EXPECT_EQ(with_icon[4].type, resource_number(kResourceGroupIcon));
    EXPECT_EQ(with_icon[4].name, app_icon);  // keeps the name code may load it by
    // The group has to name the numbers under which the images were stored, 1 to 3, so it is
    // encoded with 1 as its first number.
    EXPECT_EQ(with_icon[4].data, encode_icon_group(icon, 1));
    EXPECT_EQ(with_icon[5].data, version);
    EXPECT_EQ(with_icon[6].data, "<assembly/>");
}

TEST(IdentityStamp, StampingAStampedImageReusesItsResourceSection) {
    const IconFile icon = sample_icon();
    const std::string once = stamp_identity(SyntheticPe::with_resources({}, true).build(), sample_identity(), &icon);
    // The second stamp brings no icon, so the three images of the first must be carried over, and
    // the result must fit in the section the first stamp left.
    const std::string twice = stamp_identity(once, default_identity(), nullptr);
    expect_consistent(twice);
    EXPECT_EQ(parse_pe_image(twice).sections.size(), parse_pe_image(once).sections.size());
    const ImageIdentity found = read_identity(twice);
    expect_version(found, default_identity());
    EXPECT_EQ(found.icon_images, 3u);
}

TEST(IdentityStamp, RefusesWhatItCannotEditWithoutLosingBytes) {
    const std::string stub = SyntheticPe::with_resources({version_resource(0x40)}, true).build();
    std::string signed_stub = stub;
    // The directory table starts 112 bytes into the optional header, with 8 bytes for each entry:
    // a 4-byte address, then a 4-byte size. Entry 4 is the certificate table, whose address is a
    // file offset, here that of the 8 bytes appended next. Those also lie behind the image, yet
    // the signature message is the one expected.
    store_le(signed_stub, kOptionalHeader + 112 + 8 * 4, stub.size(), 4);
    store_le(signed_stub, kOptionalHeader + 112 + 8 * 4 + 4, 8, 4);
    signed_stub += std::string(8, 's');
    // The small .rsrc has other sections behind it, so a fifth section would be needed. Its header
    // does not fit, though a fourth one did in the placement test.
    SyntheticPe crowded = SyntheticPe::with_resources({version_resource(0x40)}, true);
    crowded.sections.push_back({".data", std::string(0x10, 'd')});
    const IconFile icon = sample_icon();
    const auto changed = [&](std::size_t at, std::uint64_t value) {
        std::string bytes = stub;
        store_le(bytes, at, value, 4);
        return bytes;
    };
    const std::size_t text = kSectionTable;
    const std::size_t rsrc = kSectionTable + kSectionHeaderSize;
    // Entry 6 of the table is the debug directory. Its case sets the size to 0x100 and the address
    // to 0x3FF0, so it would end at 0x40F0, past the end of the image.
    const std::size_t debug_directory = kOptionalHeader + 112 + 8 * 6;
    const std::string unsafe = "; an image laid out like this cannot be edited safely";
    // Messages are compared in full, and their numbers come from the input: TWPKG01 is 7 bytes,
    // and MZ with ten zeros is 12. A raw pointer of 0x100 puts the data of .text inside the
    // headers, and 0x10 more raw data makes .rsrc run into .reloc.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a package after the image", stub + "TWPKG01",
         "the image is followed by 7 bytes that are not part of it (such as an appended package); "
         "use the bare launcher executable"},
        {"a signature", signed_stub,
         "the image carries a digital signature, which editing it would invalidate; use an unsigned launcher executable"},
        {"no room for a section header", crowded.build(),
         "there is no room in the image's headers for another section header"},
        {"not a PE image", "MZ" + std::string(10, '\0'), "not a valid PE image: too short for a DOS header (12 bytes)"},
        {"section data in the headers", changed(text + kSecRawPointer, 0x100),
         "the file data of section \".text\" overlaps the headers" + unsafe},
        {"section data shared", changed(rsrc + kSecRawSize, parse_pe_image(stub).sections[1].raw_size + 0x10),
         "the file data of section \".reloc\" overlaps that of section \".rsrc\"" + unsafe},
        {"a directory past the image",
         changed(debug_directory + 4, 0x100).replace(debug_directory, 4, std::string("\xF0\x3F\0\0", 4)),
         "its debug directory runs past the end of the image" + unsafe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            stamp_identity(c.bytes, sample_identity(), &icon);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(failure.what(), c.message);
        }
    }
}

// Only the first 16 bytes of the headers say where a directory is: one
// at address 0 is absent, whatever its size, and holds no section in place.
TEST(IdentityStamp, ADirectoryAtAddressZeroDoesNotPinTheResourceSection) {
    std::string stub = SyntheticPe::with_resources({version_resource(0x40)}, false).build();
    store_le(stub, kOptionalHeader + 112 + 4, 0x60000, 4);  // the export directory: address 0, a size
    const IconFile icon = sample_icon();
    const std::string stamped = stamp_identity(stub, sample_identity(), &icon);
    // The version and icon must go into the last section in place. Had the entry been read as a
    // range from 0 to 0x60000, .rsrc would have lain inside it; a third section would show that.
    EXPECT_EQ(parse_pe_image(stamped).sections.size(), 2u);
    expect_consistent(stamped);
}

// Found by the stamp fuzzer: with SizeOfImage 0 and no section, the new
// section went to address 0, over the headers, where its resource
// directory reads as absent. SizeOfImage 0 is refused now (Windows does not
// load such an image); one that covers no more than the headers still
// gets the new section after them.
TEST(IdentityStamp, AResourceSectionAddedToAnImageWithoutSectionsFollowsTheHeaders) {
    SyntheticPe pe;
    pe.sections.clear();
    std::string stub = pe.build();
    store_le(stub, kOptionalHeader + kOptSizeOfImage, kHeadersSize, 4);  // the headers alone, not a page
    store_le(stub, kOptionalHeader + kOptEntryPoint, 0, 4);
    const std::string stamped = stamp_identity(stub, sample_identity(), nullptr);
    const PeImage image = parse_pe_image(stamped);
    ASSERT_EQ(image.sections.size(), 1u);
    // The headers end before a full section alignment, so rounding up puts the new section at the
    // first aligned address behind them.
    EXPECT_EQ(image.sections[0].virtual_address, kSectionAlignment);
    expect_consistent(stamped);
    expect_version(read_identity(stamped), sample_identity());
}

// Found by the stamp fuzzer: a last section of no size ends where it
// starts, and the new section took its address.
TEST(IdentityStamp, AResourceSectionAddedAfterASectionOfNoSizeTakesAnAddressOfItsOwn) {
    SyntheticPe pe;
    pe.sections.push_back({".empty", ""});
    const std::string stamped = stamp_identity(pe.build(), sample_identity(), nullptr);
    const PeImage image = parse_pe_image(stamped);
    ASSERT_EQ(image.sections.size(), 3u);
    // The formula in expect_consistent does not fit this image: a section of virtual size 0 ends
    // at its own address, so the one after it would be expected at that same address.
    EXPECT_GT(image.sections[2].virtual_address, image.sections[1].virtual_address);
    expect_version(read_identity(stamped), sample_identity());
}

TEST(IdentityStamp, ReadsTheIdentityOfAClientWithItsPackage) {
    const std::string stamped = stamp_identity(SyntheticPe{}.build(), sample_identity(), nullptr);
    // Reading accepts bytes after the image, while stamp_identity refuses them, so a package has
    // to be appended after the stamp.
    expect_version(read_identity(stamped + std::string(100, 'p')), sample_identity());
}

TEST(IdentityStampOnStub, StubCarriesItsMarkerIconAndTheDefaultsAtTheProjectVersion) {
    TW_REQUIRE_STUB(stub);
    expect_consistent(stub);
    const IconFile icon = launcher_icon();
    const std::vector<Resource> resources = read_back(stub);
    const VersionInfo identity = client::version_info_for(
        client::identity_from_metadata(parse_metadata("version=" TW_VERSION), "Tessarwick.Launcher.exe"));
    // Stamping the stub with the identity and icon it should already have must change no resource,
    // including those a stamp leaves alone. The code page is not compared.
    const std::vector<Resource> rewritten = read_back(stamp_identity(stub, identity, &icon));
    ASSERT_EQ(resources.size(), rewritten.size());
    for (std::size_t i = 0; i < resources.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(resources[i].type, rewritten[i].type);
        EXPECT_EQ(resources[i].name, rewritten[i].name);
        EXPECT_EQ(resources[i].language, rewritten[i].language);
        EXPECT_EQ(resources[i].data, rewritten[i].data);
    }
    const std::optional<LauncherMarker> marker = read_launcher_marker(stub);
    ASSERT_TRUE(marker.has_value());
    EXPECT_EQ(marker->version, TW_VERSION);
    const ImageIdentity found = read_identity(stub);
    expect_version(found, identity);
    EXPECT_EQ(found.icon_groups, 1u);
    EXPECT_EQ(found.icon_images, icon.images.size());
}

TEST(IdentityStampOnStub, StampedStubKeepsItsCodeAndCarriesTheClientsIdentity) {
    TW_REQUIRE_STUB(stub);
    const IconFile icon = sample_icon();
    const PeImage before = parse_pe_image(stub);
    for (const bool with_icon : {false, true}) {
        SCOPED_TRACE(with_icon ? "with icon" : "without icon");
        const std::string stamped = stamp_identity(stub, sample_identity(), with_icon ? &icon : nullptr);
        expect_consistent(stamped);
        const ImageIdentity found = read_identity(stamped);
        expect_version(found, sample_identity());
        EXPECT_EQ(found.icon_groups, 1u);  // without an icon file, the launcher's own stays
        EXPECT_EQ(found.icon_images, with_icon ? 3u : launcher_icon().images.size());
        const PeImage after = parse_pe_image(stamped);
        for (const PeSection& section : before.sections) {
            // The resource section is meant to change; the others must keep both content and file
            // offset, which is why the offsets parsed before the stamp are used on both sides.
            if (section.virtual_address == data_directory(before, kDirResources).address) continue;
            SCOPED_TRACE(section.name);
            EXPECT_EQ(stamped.substr(section.raw_pointer, section.raw_size), stub.substr(section.raw_pointer, section.raw_size));
        }
        // The stub's resource section, which holds its icon, has room for
        // these texts, and for this smaller icon.
        EXPECT_EQ(after.sections.size(), before.sections.size());
        ASSERT_TRUE(read_launcher_marker(stamped).has_value());
        EXPECT_EQ(read_launcher_marker(stamped)->version, TW_VERSION);
    }
}

}  // namespace
}  // namespace tessarwick::pe
