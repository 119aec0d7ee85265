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

// Throws "not a valid icon file: <reason>". Each image must have bytes of
// its own after the directory (no two entries may share bytes), so the
// images copied out are never larger than the file.
IconFile parse_icon_file(std::string_view bytes);

// The .ico file holding `icon`'s images in their order; parse_icon_file
// reads it back as `icon`.
std::string encode_icon_file(const IconFile& icon);

// The group icon resource for `icon` whose images are the icon resources
// numbered first_id, first_id + 1, ... in the file's order.
std::string encode_icon_group(const IconFile& icon, std::uint16_t first_id);

}  // namespace tessarwick::pe
