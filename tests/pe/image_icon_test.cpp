// A client's icon read back out of its image is the .ico it was built with,
// so an editor that opens the client and builds it again keeps the icon.
#include "client/building/client_identity.h"
#include "pe/image_icon.h"

#include "icon_fixture.h"
#include "pe/identity_stamp.h"
#include "synthetic_pe.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick::pe {
namespace {

using namespace test;

TEST(ImageIcon, AnIcoFileIsWrittenBackAsItWasRead) {
    // The second file puts a PNG between two bitmaps, so image order and both data formats must
    // survive. The comparison is byte for byte and covers the entries and offsets too.
    for (const std::string& file : {ico_file({bitmap_image(16, 0xFF0000FF)}),
                                    ico_file({bitmap_image(32, 1), png_image(0), bitmap_image(48, 2)})}) {
        EXPECT_EQ(encode_icon_file(parse_icon_file(file)), file);
    }
}

TEST(ImageIcon, TheStampedIconComesBackAsTheFileItCameFrom) {
    const std::string file = ico_file({bitmap_image(16, 0xFF0000FF), png_image(0), bitmap_image(32, 7)});
    const IconFile icon = parse_icon_file(file);
    const std::string stub = SyntheticPe::with_resources({}, true).build();
    const std::string client = stamp_identity(
        stub, tessarwick::client::version_info_for(tessarwick::client::identity_from_metadata({}, "Game.exe")), &icon);
    // Bytes behind the image must not disturb the reading, as in a client that carries its
    // package.
    const std::optional<IconFile> found = read_image_icon(client + "package bytes after the image");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(encode_icon_file(*found), file);
    // An image without an icon group gives nullopt, not an exception.
    EXPECT_EQ(read_image_icon(stub), std::nullopt);
}

TEST(ImageIcon, TheFirstGroupWinsAndItsLanguageIsPreferred) {
    // The group names image 4, which is stored twice with different data. Group 2 is the first and
    // has language 0x804, so the 0x804 copy is expected although the 0x409 one is listed before
    // it. Group 3 holds no valid group data and must not be chosen.
    const std::string group = encode_icon_group(parse_icon_file(ico_file({bitmap_image(16, 1)})), 4);
    const std::string image = bitmap_image(16, 1).data;
    const std::string other = bitmap_image(16, 2).data;
    const std::string pe = SyntheticPe::with_resources(
                               {{resource_number(kResourceGroupIcon), resource_number(2), 0x804, 0, group},
                                {resource_number(kResourceGroupIcon), resource_number(3), 0x409, 0, "later group"},
                                {resource_number(kResourceIcon), resource_number(4), 0x409, 0, other},
                                {resource_number(kResourceIcon), resource_number(4), 0x804, 0, image}},
                               false)
                               .build();
    const std::optional<IconFile> found = read_image_icon(pe);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->images.size(), 1u);
    EXPECT_EQ(found->images[0].data, image);
}

TEST(ImageIcon, RefusesAGroupWhoseImagesAreMissingOrCutShort) {
    const std::string group = encode_icon_group(parse_icon_file(ico_file({bitmap_image(16, 1)})), 4);
    // The inputs are a sound group whose image 4 is not stored, the same group cut at 10 of its 20
    // bytes (6 of header, 14 of entry), and a bare header whose type is 2 where an icon has 1. The
    // literal contains zero bytes, so its length is given.
    for (const std::string& data : {group, group.substr(0, 10), std::string("\0\0\2\0\1\0", 6)}) {
        const std::string pe =
            SyntheticPe::with_resources({{resource_number(kResourceGroupIcon), resource_number(1), 0, 0, data}}, false)
                .build();
        EXPECT_THROW(read_image_icon(pe), std::runtime_error);
    }
}

// A few kilobytes of group must not become an .ico of 65535 copies of one image.
TEST(ImageIcon, RefusesAGroupThatNamesOneImageTwice) {
    const IcoImage image = bitmap_image(16, 1);
    const auto image_with_group_of = [&](char first, char second) {
        std::string group = encode_icon_group(parse_icon_file(ico_file({image, image})), 0);
        // The offsets are 18 and 32. One byte is enough because the numbers are 16-bit
        // little-endian, and the high byte of the 0 and 1 being replaced is already 0.
        group[6 + 12] = first;  // each 14-byte entry ends with its image's number
        group[6 + 14 + 12] = second;
        return SyntheticPe::with_resources({{resource_number(kResourceGroupIcon), resource_number(1), 0, 0, group},
                                            {resource_number(kResourceIcon), resource_number(4), 0, 0, image.data},
                                            {resource_number(kResourceIcon), resource_number(5), 0, 0, image.data}},
                                           false)
            .build();
    };
    // Images 4 and 5 hold equal data and are accepted, so it is the repeated number that is
    // refused, not repeated content.
    EXPECT_EQ(read_image_icon(image_with_group_of(4, 5))->images.size(), 2u);
    EXPECT_THROW(read_image_icon(image_with_group_of(4, 4)), std::runtime_error);
}

}  // namespace
}  // namespace tessarwick::pe
