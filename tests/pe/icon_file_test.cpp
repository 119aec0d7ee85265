#include "pe/icon_file.h"

#include "icon_fixture.h"
#include "pe/le_bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick::pe {
namespace {

using test::bitmap_image;
using test::ico_file;
using test::png_image;

TEST(IconFile, ReadsEveryImageInOrder) {
    const test::IcoImage images[] = {bitmap_image(16, 0xFF0000FF), bitmap_image(32, 0xFF00FF00), png_image(0)};
    const IconFile icon = parse_icon_file(ico_file({images[0], images[1], images[2]}));
    ASSERT_EQ(icon.images.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(icon.images[i].width, images[i].size);
        EXPECT_EQ(icon.images[i].height, images[i].size);
        EXPECT_EQ(icon.images[i].planes, 1);
        EXPECT_EQ(icon.images[i].bit_count, 32);
        EXPECT_EQ(icon.images[i].data, images[i].data);
    }
}

TEST(IconFile, GroupListsTheImagesUnderConsecutiveNumbers) {
    const std::string file = ico_file({bitmap_image(16, 1), png_image(0)});
    const std::string group = encode_icon_group(parse_icon_file(file), 7);
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    EXPECT_EQ(group.substr(0, 6), file.substr(0, 6));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string entry = group.substr(6 + 14 * i, 14);
        EXPECT_EQ(entry.substr(0, 12), file.substr(6 + 16 * i, 12));  // size, colours, planes, bits, byte count
        const std::string number{static_cast<char>(7 + i), '\0'};
        EXPECT_EQ(entry.substr(12), number);
    }
}

TEST(IconFile, RefusesMalformedFiles) {
    const std::string good = ico_file({bitmap_image(16, 1)});
    const auto with_byte = [&](std::size_t at, char value) {
        std::string file = good;
        file[at] = value;
        return file;
    };
    const std::string two = ico_file({bitmap_image(16, 1), bitmap_image(16, 2)});
    const auto with_field = [](std::string file, std::size_t at, std::uint32_t value) {
        store_le(file, at, value, 4);
        return file;
    };
    const std::size_t second_entry = 6 + 16;
    const struct {
        const char* name;
        std::string file;
        const char* reason;
    } cases[] = {
        {"empty", "", "too short for an icon header"},
        {"a PNG file", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(40, 'p'), "no icon header"},
        {"a bitmap file", "BM" + std::string(60, '\0'), "no icon header"},
        {"a cursor", with_byte(2, 2), "it is a cursor (.cur), not an icon"},
        {"no image", with_byte(4, 0), "it holds no image"},
        {"directory cut off", good.substr(0, 20), "its directory runs past the end of the file"},
        {"image cut off", good.substr(0, good.size() - 1), "image 1 runs past the end of the file"},
        {"image offset huge", with_byte(6 + 15, '\x7F'), "image 1 runs past the end of the file"},
        {"image offset and size wrapping 32 bits", with_field(with_field(good, 6 + 12, 0xFFFFFFF0), 6 + 8, 0x20),
         "image 1 runs past the end of the file"},
        {"65535 images in a short file", with_byte(4, '\xFF').replace(5, 1, "\xFF"), "its directory runs past the end of the file"},
        {"image inside the directory", with_field(good, 6 + 12, 6), "image 1 starts inside the directory"},
        {"two entries for one image", with_field(two, second_entry + 12, load_u32(two, 6 + 12)),
         "images 1 and 2 share bytes"},
        {"images overlapping", with_field(two, 6 + 12, load_u32(two, second_entry + 12) - 4),
         "images 1 and 2 share bytes"},
        {"empty image", ico_file({{16, ""}}), "image 1 is empty"},
        {"image neither PNG nor bitmap", ico_file({bitmap_image(16, 1), {16, std::string(48, 'x')}}),
         "image 2 is neither a PNG nor a bitmap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_icon_file(c.file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string("not a valid icon file: ") + c.reason);
        }
    }
}

}  // namespace
}  // namespace tessarwick::pe
