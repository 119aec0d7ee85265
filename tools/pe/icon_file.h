/*
** An .ico file: its images, and the group directory that lists them when
** they are stored as icon resources.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

struct IconImage {
    std::uint8_t width = 0;   // 0 stands for 256
    std::uint8_t height = 0;
    std::uint8_t color_count = 0;
    std::uint16_t planes = 0;
    std::uint16_t bit_count = 0;
    std::string data;  // a PNG file or a DIB (BITMAPINFOHEADER onwards)
};

struct IconFile {
    std::vector<IconImage> images;  // in the file's order
};

// The image an entry of an icon directory describes (size, colours,
// planes, bits), without its data; the entries of a file and of a group
// resource begin alike. `entry` holds at least eight bytes.
IconImage directory_image(std::string_view entry);

// The most bytes an icon file may have. An image Windows shows is at most
// 256 by 256 pixels, a quarter of a megabyte as a 32-bit bitmap; a file
// far larger is no icon, and each copy of it would cost its size again.
inline constexpr std::uint64_t kIconFileLimit = 16 << 20;

// Throws "not a valid icon file: <reason>" when a file of `size` bytes is
// larger than kIconFileLimit, so that a reader can refuse it unread.
void refuse_oversized_icon_file(std::uint64_t size);

// Throws "not a valid icon file: <reason>". The file is refused by its
// size first. Each image must have bytes of its own after the directory
// (no two entries may share bytes), so the images copied out are never
// larger than the file; and each must be what its directory entry says,
// checked before anything is copied: a PNG whose header (IHDR) is well
// formed and gives the entry's width and height, or a bitmap whose header
// does, with one plane, a bit count and compression that icons use, a
// height that counts the mask too, and no more bytes needed than it has.
// An entry's 0 stands for 256 pixels or more.
IconFile parse_icon_file(std::string_view bytes);

// The .ico file holding `icon`'s images in their order; parse_icon_file
// reads it back as `icon`.
std::string encode_icon_file(const IconFile& icon);

// The group icon resource for `icon` whose images are the icon resources
// numbered first_id, first_id + 1, ... in the file's order.
std::string encode_icon_group(const IconFile& icon, std::uint16_t first_id);

}  // namespace tessarwick::pe
