// Inputs that once broke the tool, from tests/pe/findings (see the README
// there), each with the sound answer: a refusal that says what is wrong,
// or the right result, in time and memory that grow with the input.
#include "client/building/client_identity.h"
#include "pe/icon_file.h"
#include "pe/identity_stamp.h"
#include "pe/resource_tree.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick::pe {
namespace {

std::string finding(const std::string& name) {
    const std::string bytes = test::read_file(std::filesystem::path(TW_FINDINGS_DIR) / name);
    EXPECT_FALSE(bytes.empty()) << name << " is missing";
    return bytes;
}

VersionInfo identity(const std::string& product) {
    return client::version_info_for(
        client::identity_from_metadata(parse_metadata("product_name=" + product + "\n"), "Game.exe"));
}

std::string refusal(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "accepted";
}

// Stubs whose edit would corrupt them, that Windows would not load, or
// whose resource tree expands out of all proportion.
TEST(Findings, UnusableStubsAreRefusedWithTheReason) {
    const std::string unsafe = "; an image laid out like this cannot be edited safely";
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"stamp_store_outside_buffer.exe", "the file data of section \".rsrc\" overlaps the headers" + unsafe},
        {"stamp_output_unparseable.exe", "the file data of section \".rsrc\" overlaps the headers" + unsafe},
        {"stamp_clobbered.exe", "the file data of section \".reloc\" overlaps that of section \".rsrc\"" + unsafe},
        {"stamp_clobbers_text.exe", "the file data of section \".text\" overlaps that of section \".rsrc\"" + unsafe},
        // Its 65535 section headers run into its first section, which
        // Windows refuses; moved past them, it is refused for its count
        // (below).
        {"stamp_section_count_wraps.exe",
         "not a valid PE image: the headers (SizeOfHeaders 0x280200) run into section \".s\" at 0x1000"},
        // Found by the stamp fuzz target, when the section added for the
        // resources went where the image would not read back (the
        // IdentityStamp tests keep that case); Windows loads neither.
        {"fuzz_section_at_address_zero.exe",
         "not a valid PE image: SizeOfImage 0x0 is smaller than the image, whose headers and sections end at 0x200; "
         "Windows will not load it"},
        {"fuzz_empty_section_holds_its_address.exe",
         "not a valid PE image: SizeOfImage 0x2000 is smaller than the image, whose headers and sections end at "
         "0x5a4d0000; Windows will not load it"},
        {"size_of_image_small.exe",
         "not a valid PE image: SizeOfImage 0x1000 is smaller than the image, whose headers and sections end at "
         "0x3010; Windows will not load it"},
        // 16 MiB whose subtrees share one another: two million resources,
        // 401 MB and 11.5 s before; refused by a walk that copies nothing.
        {"shared_2m.exe",
         "not a valid PE image: resource directory: its subtrees are shared: counted each time the tree reaches "
         "them, its directories and data entries come to more than the image's 16778752 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string stub = finding(c.file);
        EXPECT_EQ(refusal([&] { stamp_identity(stub, identity("X"), nullptr); }), c.message);
    }
}

TEST(Findings, AStubOfAllTheSectionsAPeImageCanHaveHasNoneLeftForTheResources) {
    std::string stub = finding("stamp_section_count_wraps.exe");
    const PeImage image = parse_pe_image(stub);
    for (const PeSection& section : image.sections) {
        store_le(stub, section.header_offset + kSecVirtualAddress, section.virtual_address + image.size_of_headers, 4);
    }
    store_le(stub, image.optional_header + kOptSizeOfImage, image.size_of_image + image.size_of_headers, 4);
    EXPECT_EQ(refusal([&] { stamp_identity(stub, identity("X"), nullptr); }),
              "the image already has 65535 sections, the most a PE image can have; there is none left for the resources");
}

// A data directory at address 0 is absent whatever its size says; taking
// it for one that covers the resources made every stamp append a section.
TEST(Findings, AStubStampedOnceIsStampedAgainInTheSameSection) {
    const std::string once = stamp_identity(finding("restamp_refused.exe"), identity("First"), nullptr);
    const std::string twice = stamp_identity(once, identity("Second"), nullptr);
    EXPECT_EQ(parse_pe_image(twice).sections.size(), parse_pe_image(once).sections.size());
    const ImageIdentity found = read_identity(twice);
    ASSERT_TRUE(found.version.has_value());
    EXPECT_EQ(found.version->strings.back().key, u"ProductVersion");
    EXPECT_EQ(found.version->strings[6].value, u"Second");
}

TEST(Findings, AZeroSizeResourceInASectionWithoutFileDataIsAMalformedTree) {
    const std::string client = finding("inspect_out_of_range.client");
    EXPECT_EQ(refusal([&] { read_identity(client); }),
              "not a valid PE image: resource directory: resource data lies outside the section data");
}

TEST(Findings, IconImagesThatShareBytesOrAreNotWhatTheirEntrySaysAreRefusedBeforeAnyIsCopied) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"icon_amplification_64k.ico", "not a valid icon file: images 1 and 2 share bytes"},
        {"ico_png_bogus_header.ico",
         "not a valid icon file: image 1 is a PNG without its header chunk (IHDR) after the signature"},
        {"ico_dib_bogus_header.ico",
         "not a valid icon file: image 1 is a bitmap whose header is malformed (width 2147483647, height with the "
         "mask -2147483648, 0 planes, 65535 bits per pixel, compression 4294967295, 4294967295 colours)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string icon = finding(c.file);
        EXPECT_EQ(refusal([&] { parse_icon_file(icon); }), c.message);
    }
}

// Encoding looked up each name's string in a list of all of them.
TEST(Findings, AStubWithAQuarterMillionNamedResourcesKeepsThemAll) {
    std::vector<Resource> resources;
    for (const wide_string type : {u"ALPHA", u"BRAVO", u"CHARLIE", u"DELTA"}) {
        for (std::uint32_t n = 0; n < 0xFFFF; ++n) {
            wide_string name = u"N";
            for (std::uint32_t rest = n; rest != 0 || name.size() == 1; rest /= 10) name += static_cast<wide_char>(u'0' + rest % 10);
            resources.push_back({{true, 0, type}, {true, 0, name}, 0, 0, {}});
        }
    }
    const std::string stub = test::SyntheticPe::with_resources(resources, false).build();
    const std::string stamped = stamp_identity(stub, identity("Many"), nullptr);
    const std::vector<Resource> back = read_resources(stamped, parse_pe_image(stamped));
    ASSERT_EQ(back.size(), resources.size() + 1);
    const std::vector<Resource> before = read_resources(stub, parse_pe_image(stub));
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (back[i].type == before[i].type && back[i].name == before[i].name) continue;
        FAIL() << "resource " << i << " differs";
    }
    EXPECT_EQ(back.back().type, resource_number(kResourceVersion));
}

}  // namespace
}  // namespace tessarwick::pe
