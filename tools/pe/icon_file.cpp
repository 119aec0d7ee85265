/*
** An .ico file is a 6-byte header (0, type 1, image count), a 16-byte
** directory entry per image (size, colours, planes, bits, byte count,
** offset), and the images. The group icon resource keeps the header and
** entries but replaces each offset by a 16-bit resource number, which
** makes its entries 14 bytes long.
*/
#include "pe/icon_file.h"

#include "pe/le_bytes.h"

#include <stdexcept>

namespace tessarwick::pack {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

std::runtime_error invalid(const std::string& reason) {
    return std::runtime_error("not a valid icon file: " + reason);
}

bool is_png_or_dib(std::string_view image) {
    return image.substr(0, kPngSignature.size()) == kPngSignature ||
           (image.size() >= kBitmapInfoHeaderSize && load_u32(image, 0) == kBitmapInfoHeaderSize);
}

IconImage read_image(std::string_view bytes, std::size_t index) {
    const std::size_t at = kHeaderSize + kEntrySize * index;
    const std::string number = std::to_string(index + 1);
    const std::uint32_t size = load_u32(bytes, at + 8);
    const std::uint32_t offset = load_u32(bytes, at + 12);
    if (size == 0) throw invalid("image " + number + " is empty");
    if (!fits(bytes.size(), offset, size)) throw invalid("image " + number + " runs past the end of the file");
    IconImage image = directory_image(bytes.substr(at, kEntrySize));
    image.data = std::string(bytes.substr(offset, size));
    if (!is_png_or_dib(image.data)) throw invalid("image " + number + " is neither a PNG nor a bitmap");
    return image;
}

// The header the file and the group resource share: reserved, type, count.
std::string directory_header(const IconFile& icon) {
    std::string out;
    append_le(out, 0, 2);
    append_le(out, kTypeIcon, 2);
    append_le(out, icon.images.size(), 2);
    return out;
}

// What the file's directory and the group resource say alike of an image:
// size, colours, planes, bits and byte count.
void append_directory_fields(std::string& out, const IconImage& image) {
    out.push_back(static_cast<char>(image.width));
    out.push_back(static_cast<char>(image.height));
    out.push_back(static_cast<char>(image.color_count));
    out.push_back('\0');
    append_le(out, image.planes, 2);
    append_le(out, image.bit_count, 2);
    append_le(out, image.data.size(), 4);
}

}  // namespace

IconImage directory_image(std::string_view entry) {
    IconImage image;
    image.width = static_cast<std::uint8_t>(entry.at(0));
    image.height = static_cast<std::uint8_t>(entry.at(1));
    image.color_count = static_cast<std::uint8_t>(entry.at(2));
    image.planes = load_u16(entry, 4);
    image.bit_count = load_u16(entry, 6);
    return image;
}

IconFile parse_icon_file(std::string_view bytes) {
    if (bytes.size() < kHeaderSize) throw invalid("too short for an icon header");
    const std::uint16_t type = load_u16(bytes, 2);
    if (load_u16(bytes, 0) != 0 || (type != kTypeIcon && type != kTypeCursor)) throw invalid("no icon header");
    if (type == kTypeCursor) throw invalid("it is a cursor (.cur), not an icon");
    const std::uint16_t count = load_u16(bytes, 4);
    if (count == 0) throw invalid("it holds no image");
    if (!fits(bytes.size(), kHeaderSize, kEntrySize * count)) throw invalid("its directory runs past the end of the file");
    IconFile icon;
    for (std::size_t i = 0; i < count; ++i) icon.images.push_back(read_image(bytes, i));
    return icon;
}

std::string encode_icon_file(const IconFile& icon) {
    std::string out = directory_header(icon);
    std::uint64_t offset = kHeaderSize + kEntrySize * icon.images.size();
    for (const IconImage& image : icon.images) {
        append_directory_fields(out, image);
        append_le(out, offset, 4);
        offset += image.data.size();
    }
    for (const IconImage& image : icon.images) out += image.data;
    return out;
}

std::string encode_icon_group(const IconFile& icon, std::uint16_t first_id) {
    std::string out = directory_header(icon);
    std::uint16_t id = first_id;
    for (const IconImage& image : icon.images) {
        append_directory_fields(out, image);
        append_le(out, id++, 2);
    }
    return out;
}

}  // namespace tessarwick::pack
