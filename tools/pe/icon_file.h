/*
** An .ico file: its images, and the group directory that lists them when
** they are stored as icon resources.
*/
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pack {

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

// Throws "not a valid icon file: <reason>". Each image must have bytes of
// its own after the directory (no two entries may share bytes), so the
// images copied out are never larger than the file.
IconFile parse_icon_file(std::string_view bytes);

// The group icon resource for `icon` whose images are the icon resources
// numbered first_id, first_id + 1, ... in the file's order.
std::string encode_icon_group(const IconFile& icon, std::uint16_t first_id);

}  // namespace tessarwick::pack
