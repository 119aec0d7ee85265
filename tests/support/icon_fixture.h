// Builds .ico files for the tests: square 32-bit bitmap images of one
// colour, and PNG-typed images, with their directory.
#pragma once

#include "pe/le_bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessarwick::test {

struct IcoImage {
    std::uint8_t size = 16;  // width and height; 0 means 256
    std::string data;
};

// A DIB as icons store it: the header (with the height of image and mask
// together), 32-bit pixels bottom-up, then an all-clear AND mask.
inline IcoImage bitmap_image(std::uint8_t size, std::uint32_t argb) {
    const std::uint32_t side = size == 0 ? 256 : size;
    const std::uint64_t mask_row = pe::align_up((side + 7) / 8, 4);
    std::string dib;
    pe::append_le(dib, 40, 4);
    pe::append_le(dib, side, 4);
    pe::append_le(dib, 2 * side, 4);
    pe::append_le(dib, 1, 2);
    pe::append_le(dib, 32, 2);
    pe::append_le(dib, 0, 4);
    pe::append_le(dib, side * side * 4 + side * mask_row, 4);
    dib.append(16, '\0');  // resolution and palette counts
    for (std::uint32_t i = 0; i < side * side; ++i) pe::append_le(dib, argb, 4);
    dib.append(side * mask_row, '\0');
    return {size, dib};
}

// A PNG as far as the tool reads one: the signature and a header chunk
// (IHDR) of its size, 8-bit RGBA, then stand-in bytes for the rest.
inline IcoImage png_image(std::uint8_t size) {
    const std::uint32_t side = size == 0 ? 256 : size;
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string("\0\0\0\x0DIHDR", 8);
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(side >> shift));
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(side >> shift));
    png += std::string("\x08\x06\0\0\0", 5);
    return {size, png + std::string(4 + 40, 'p')};  // the chunk's CRC and the rest
}

inline std::string ico_file(const std::vector<IcoImage>& images) {
    std::string out;
    pe::append_le(out, 0, 2);
    pe::append_le(out, 1, 2);
    pe::append_le(out, images.size(), 2);
    std::uint64_t offset = 6 + 16 * images.size();
    for (const IcoImage& image : images) {
        out.push_back(static_cast<char>(image.size));
        out.push_back(static_cast<char>(image.size));
        out.push_back('\0');
        out.push_back('\0');
        pe::append_le(out, 1, 2);
        pe::append_le(out, 32, 2);
        pe::append_le(out, image.data.size(), 4);
        pe::append_le(out, offset, 4);
        offset += image.data.size();
    }
    for (const IcoImage& image : images) out += image.data;
    return out;
}

}  // namespace tessarwick::test
