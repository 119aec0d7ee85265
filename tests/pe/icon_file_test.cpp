/*
 * Checks how icon files are parsed, how their images are listed in a group resource, and how
 * malformed files are refused. Images come from the fixture or from the local header builder, are
 * wrapped in an icon directory by ico_file, and often have a field or two changed before parsing.
 * An accepted file must give back its image bytes unchanged; a refused one must give the exact
 * message, so a refusal for a different reason fails too. Multi-byte fields are little-endian in
 * the directory and in bitmaps, but big-endian in PNG headers, hence the separate writers.
 */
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
        // Width and height are compared with the size given to the directory entry, not with pixel
        // counts taken from the image data.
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
    // A group has the same 6-byte header as the file, but its entries take 14 bytes instead of 16:
    // a 2-byte resource number replaces the 4-byte file offset. Two images make 6 + 28 = 34 bytes.
    ASSERT_EQ(group.size(), 6u + 2 * 14);
    EXPECT_EQ(group.substr(0, 6), file.substr(0, 6));
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string entry = group.substr(6 + 14 * i, 14);
        EXPECT_EQ(entry.substr(0, 12), file.substr(6 + 16 * i, 12));  // size, colours, planes, bits, byte count
        // The number is stored low byte first, 7 and then 8 here. The braces make a string of
        // these two characters; parentheses would ask for a repeat count and a character.
        const std::string number{static_cast<char>(7 + i), '\0'};
        EXPECT_EQ(entry.substr(12), number);
    }
}

// A bitmap header (BITMAPINFOHEADER) followed by `rest` zero bytes.
std::string dib(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                std::uint32_t colours, std::size_t rest) {
    // The fields add up to the 40 bytes that the first one states. Height is written as passed,
    // and in an icon it covers the colour rows and the mask rows together, so callers pass 32 for
    // an image 16 pixels high.
    std::string out;
    append_le(out, 40, 4);
    append_le(out, static_cast<std::uint32_t>(width), 4);
    append_le(out, static_cast<std::uint32_t>(height), 4);
    append_le(out, 1, 2);
    append_le(out, bits, 2);
    append_le(out, compression, 4);
    out.append(12, '\0');  // image size and resolution, which nothing reads
    append_le(out, colours, 4);
    append_le(out, 0, 4);
    return out + std::string(rest, '\0');
}

// `png` with the big-endian field at `at` (from the image's start) set.
std::string with_png_field(std::string png, std::size_t at, std::uint32_t value, unsigned width) {
    std::string field;
    // Counts down from the highest byte, so 512 in 4 bytes becomes 00 00 02 00. The test comes
    // before the decrement takes effect in the body, which lets an unsigned index stop after
    // reaching 0.
    for (unsigned i = width; i-- > 0;) field.push_back(static_cast<char>(value >> (8 * i)));
    // Replaces as many bytes as it writes, so later offsets stay put. Nothing else is updated, the
    // chunk's CRC included.
    return png.replace(at, width, field);
}

TEST(IconFile, AcceptsTheImagesIconsHold) {
    // Width is at byte 16 and height at byte 20, after the 8-byte signature and the chunk's 4-byte
    // length and 4-byte type.
    const std::string png_512 = with_png_field(with_png_field(png_image(0).data, 16, 512, 4), 20, 512, 4);
    // The last argument of dib is colour table, pixels and mask. Rows are padded to 4 bytes: 16
    // pixels at 4 bits take 8 bytes, and their mask takes 2, padded to 4. With 3 colours listed
    // that gives 12 + 128 + 64 = 204 bytes, too few if the parser counted all 16 colours. A colour
    // count of 0 means the full table, 256 entries at 8 bits.
    const test::IcoImage images[] = {
        {0, png_512},                                              // a PNG above 256 pixels: the entry says 0
        {16, dib(16, 32, 8, 0, 0, 4 * 256 + 16 * 16 + 4 * 16)},    // 256 colours, 1 byte a pixel, the mask
        {16, dib(16, 32, 4, 0, 3, 4 * 3 + 8 * 16 + 4 * 16)},       // 3 colours listed of 16
        {32, dib(32, 64, 32, 3, 0, 12 + 32 * 32 * 4 + 4 * 32)},    // colour masks after the header
        {0, dib(256, 512, 32, 0, 0, 256 * 256 * 4 + 32 * 256 + 7)},  // bytes to spare
    };
    const IconFile icon = parse_icon_file(ico_file({images[0], images[1], images[2], images[3], images[4]}));
    ASSERT_EQ(icon.images.size(), std::size(images));
    // The comparison covers the whole image, so the 7 spare bytes of the last one must be kept as
    // well.
    for (std::size_t i = 0; i < icon.images.size(); ++i) EXPECT_EQ(icon.images[i].data, images[i].data) << i;
}

TEST(IconFile, RefusesImagesThatAreNotWhatTheirEntrySays) {
    const std::string png = png_image(32).data;
    // The directory entry keeps saying 32 while one header field changes. Offsets used below: 8
    // chunk length, 12 chunk type, 16 width, 24 bit depth, 25 colour type, 26 compression, 28
    // interlace.
    const auto png_with = [&](std::size_t at, std::uint32_t value, unsigned width) {
        return ico_file({{32, with_png_field(png, at, value, width)}});
    };
    const std::string bitmap = bitmap_image(16, 1).data;  // 16 by 16, 32 bits: 40 + 1024 + 64 bytes
    // The same for the bitmap, whose entry keeps saying 16. Offsets used below: 4 width, 8 height
    // with the mask, 12 planes, 14 bits per pixel, 16 compression.
    const auto bitmap_with = [&](std::size_t at, std::uint32_t value, unsigned width) {
        std::string image = bitmap;
        store_le(image, at, value, width);
        return ico_file({{16, image}});
    };
    const std::string malformed_png = "image 1 is a PNG whose header is malformed (";
    const std::string malformed_bitmap = "image 1 is a bitmap whose header is malformed (width ";
    // Each file is meant to fail one check only, so the others must keep passing. In the last case
    // byte 6 of the file, the entry's width, is set to 0 (256 or more) so that the size comparison
    // lets the huge width through to the byte count. There a row takes 8589934588 bytes and a mask
    // row 268435456; 16 of each plus the 40-byte header make 141733920744, which does not fit in
    // 32 bits.
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } cases[] = {
        {"PNG cut after its signature", ico_file({{32, png.substr(0, 20)}}),
         "image 1 is a PNG without its header chunk (IHDR) after the signature"},
        {"PNG whose first chunk is not IHDR", png_with(12, 0x49444154, 4),  // IDAT
         "image 1 is a PNG without its header chunk (IHDR) after the signature"},
        {"PNG header of another length", png_with(8, 0xFFFFFFF0, 4),
         "image 1 is a PNG without its header chunk (IHDR) after the signature"},
        {"PNG of no width", png_with(16, 0, 4),
         malformed_png + "0 by 32 pixels, bit depth 8, colour type 6, compression 0, filter 0, interlace 0)"},
        {"PNG wider than PNG allows", png_with(16, 0x80000000, 4),
         malformed_png + "2147483648 by 32 pixels, bit depth 8, colour type 6, compression 0, filter 0, interlace 0)"},
        {"PNG of 4 bits RGBA", png_with(24, 4, 1),
         malformed_png + "32 by 32 pixels, bit depth 4, colour type 6, compression 0, filter 0, interlace 0)"},
        {"PNG of colour type 5", png_with(25, 5, 1),
         malformed_png + "32 by 32 pixels, bit depth 8, colour type 5, compression 0, filter 0, interlace 0)"},
        {"PNG of another compression", png_with(26, 1, 1),
         malformed_png + "32 by 32 pixels, bit depth 8, colour type 6, compression 1, filter 0, interlace 0)"},
        {"PNG interlaced otherwise", png_with(28, 2, 1),
         malformed_png + "32 by 32 pixels, bit depth 8, colour type 6, compression 0, filter 0, interlace 2)"},
        {"PNG larger than its entry", png_with(16, 48, 4),
         "image 1 is a PNG of 48 by 32 pixels, but its directory entry says 32 by 32"},
        {"PNG under 256 with an entry of 0", ico_file({{0, png}}),
         "image 1 is a PNG of 32 by 32 pixels, but its directory entry says 256 by 256 (or more)"},
        {"bitmap of no width", bitmap_with(4, 0, 4),
         malformed_bitmap + "0, height with the mask 32, 1 planes, 32 bits per pixel, compression 0, 0 colours)"},
        {"bitmap drawn top-down", bitmap_with(8, static_cast<std::uint32_t>(-32), 4),
         malformed_bitmap + "16, height with the mask -32, 1 planes, 32 bits per pixel, compression 0, 0 colours)"},
        {"bitmap without room for its mask", bitmap_with(8, 31, 4),
         malformed_bitmap + "16, height with the mask 31, 1 planes, 32 bits per pixel, compression 0, 0 colours)"},
        {"bitmap of two planes", bitmap_with(12, 2, 2),
         malformed_bitmap + "16, height with the mask 32, 2 planes, 32 bits per pixel, compression 0, 0 colours)"},
        {"bitmap of 7 bits a pixel", bitmap_with(14, 7, 2),
         malformed_bitmap + "16, height with the mask 32, 1 planes, 7 bits per pixel, compression 0, 0 colours)"},
        {"bitmap compressed as RLE", bitmap_with(16, 1, 4),
         malformed_bitmap + "16, height with the mask 32, 1 planes, 32 bits per pixel, compression 1, 0 colours)"},
        {"bitmap of 24 bits with colour masks", ico_file({{16, dib(16, 32, 24, 3, 0, 12 + 48 * 16 + 4 * 16)}}),
         malformed_bitmap + "16, height with the mask 32, 1 planes, 24 bits per pixel, compression 3, 0 colours)"},
        {"bitmap of 4 bits listing 17 colours", ico_file({{16, dib(16, 32, 4, 0, 17, 4 * 17 + 8 * 16 + 4 * 16)}}),
         malformed_bitmap + "16, height with the mask 32, 1 planes, 4 bits per pixel, compression 0, 17 colours)"},
        {"bitmap smaller than its entry", ico_file({{32, bitmap}}),
         "image 1 is a bitmap of 16 by 16 pixels, but its directory entry says 32 by 32"},
        {"bitmap short of its mask", ico_file({{16, bitmap.substr(0, bitmap.size() - 4)}}),
         "image 1 is a bitmap of 16 by 16 pixels that needs 1128 bytes, more than its 1124"},
        {"bitmap of the widest side", bitmap_with(4, 0x7FFFFFFF, 4).replace(6, 1, std::string(1, '\0')),
         "image 1 is a bitmap of 2147483647 by 16 pixels that needs 141733920744 bytes, more than its 1128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_icon_file(c.file);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), "not a valid icon file: " + c.reason);
        }
    }
}

// A file larger than any icon is refused by its size alone, before it is
// read (tools that read it first ask refuse_oversized_icon_file).
TEST(IconFile, RefusesAFileLargerThanAnIconByItsSize) {
    const std::string message = "not a valid icon file: it is 16777217 bytes, more than the 16 MiB an icon file "
                                "may have (an image of 256 by 256 pixels takes 256 KiB)";
    // The icon plus a full limit of zero bytes is longer than the limit, so the views below can
    // cut it to exactly the limit and to one byte more.
    const std::string file = ico_file({bitmap_image(16, 1)}) + std::string(kIconFileLimit, '\0');
    // A file of exactly the limit passes, which also shows that bytes after the last image are
    // allowed.
    EXPECT_NO_THROW(parse_icon_file(std::string_view(file).substr(0, kIconFileLimit)));
    try {
        parse_icon_file(std::string_view(file).substr(0, kIconFileLimit + 1));
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(failure.what(), message);
    }
    EXPECT_NO_THROW(refuse_oversized_icon_file(kIconFileLimit));
    // This size is 0 in its low 32 bits, so it would pass if the function narrowed its argument.
    EXPECT_THROW(refuse_oversized_icon_file(std::uint64_t{1} << 40), std::runtime_error);
}

TEST(IconFile, RefusesMalformedFiles) {
    // The layout that the offsets below rely on: a 6-byte header with the type at byte 2 and the
    // image count at byte 4, one 16-byte entry, then the image.
    const std::string good = ico_file({bitmap_image(16, 1)});
    const auto with_byte = [&](std::size_t at, char value) {
        std::string file = good;
        file[at] = value;
        return file;
    };
    const std::string two = ico_file({bitmap_image(16, 1), bitmap_image(16, 2)});
    // Takes the file by value, so calls can be nested to change two fields. Within an entry, the
    // byte count is at 8 and the image offset at 12.
    const auto with_field = [](std::string file, std::size_t at, std::uint32_t value) {
        store_le(file, at, value, 4);
        return file;
    };
    const std::size_t second_entry = 6 + 16;
    // The wrapping case puts 0x20 bytes at 0xFFFFFFF0, whose end would be 0x10 in 32-bit
    // arithmetic and look inside the file. A count of 65535 needs a directory of 6 + 16 * 65535 =
    // 1048566 bytes. In the overlap case the first image is moved to 4 bytes before the second; it
    // still ends inside the file, so sharing bytes is the only thing wrong with it.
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
