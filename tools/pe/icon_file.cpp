/*
** An .ico file is a 6-byte header (0, type 1, image count), a 16-byte
** directory entry per image (size, colours, planes, bits, byte count,
** offset), and the images. The group icon resource keeps the header and
** entries but replaces each offset by a 16-bit resource number, which
** makes its entries 14 bytes long.
**
** An image is a PNG file or a DIB: a BITMAPINFOHEADER, a colour table, the
** pixels bottom-up, then a 1-bit AND mask, the header's height counting
** both. Only the fixed header of each is read (a PNG's first chunk, IHDR,
** big-endian), to see that the image is what its entry says; the pixels
** are Windows' to decode.
*/
#include "pe/icon_file.h"

#include "pe/le_bytes.h"

#include <algorithm>
#include <stdexcept>

namespace tessarwick::pe {
namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::uint16_t kTypeIcon = 1;
constexpr std::uint16_t kTypeCursor = 2;
constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::size_t kPngHeaderEnd = 8 + 8 + 13 + 4;  // signature; IHDR's length, type, fields and CRC
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint32_t kBitmapRgb = 0;
constexpr std::uint32_t kBitmapBitFields = 3;  // three colour masks after the header

std::runtime_error invalid(const std::string& reason) {
    return std::runtime_error("not a valid icon file: " + reason);
}

bool is_png(std::string_view image) {
    return image.substr(0, kPngSignature.size()) == kPngSignature;
}

bool is_png_or_dib(std::string_view image) {
    return is_png(image) || (image.size() >= kBitmapInfoHeaderSize && load_u32(image, 0) == kBitmapInfoHeaderSize);
}

std::uint32_t load_be32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// A side in pixels as a directory entry gives it: 0 stands for 256 or more.
bool entry_allows(std::uint8_t entry, std::uint64_t pixels) {
    return entry == 0 ? pixels >= 256 : pixels == entry;
}

std::string pixels(std::uint64_t width, std::uint64_t height) {
    return std::to_string(width) + " by " + std::to_string(height) + " pixels";
}

std::string size_mismatch(const char* kind, std::uint64_t width, std::uint64_t height, const IconImage& entry) {
    return std::string(kind) + " of " + pixels(width, height) + ", but its directory entry says " +
           std::to_string(entry.width == 0 ? 256 : entry.width) + " by " +
           std::to_string(entry.height == 0 ? 256 : entry.height) + (entry.width == 0 || entry.height == 0 ? " (or more)" : "");
}

// The bit depths PNG allows for each colour type.
bool png_depth_allowed(unsigned colour_type, unsigned depth) {
    switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;  // grey
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;                 // palette
    case 2: case 4: case 6: return depth == 8 || depth == 16;                              // colour, alpha
    default: return false;
    }
}

// Why a PNG image is not what its entry says, or empty.
std::string png_problem(std::string_view png, const IconImage& entry) {
    if (png.size() < kPngHeaderEnd || load_be32(png, 8) != 13 || png.substr(12, 4) != "IHDR") {
        return "a PNG without its header chunk (IHDR) after the signature";
    }
    const std::uint32_t width = load_be32(png, 16);
    const std::uint32_t height = load_be32(png, 20);
    const auto field = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(png[at])); };
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || !png_depth_allowed(field(25), field(24)) ||
        field(26) != 0 || field(27) != 0 || field(28) > 1) {
        return "a PNG whose header is malformed (" + pixels(width, height) + ", bit depth " + std::to_string(field(24)) +
               ", colour type " + std::to_string(field(25)) + ", compression " + std::to_string(field(26)) +
               ", filter " + std::to_string(field(27)) + ", interlace " + std::to_string(field(28)) + ")";
    }
    if (!entry_allows(entry.width, width) || !entry_allows(entry.height, height)) {
        return size_mismatch("a PNG", width, height, entry);
    }
    return {};
}

// Bytes in a row of `width` pixels of `bits` each, padded to 4 bytes.
std::uint64_t row_bytes(std::uint64_t width, unsigned bits) {
    return (width * bits + 31) / 32 * 4;
}

// Why a bitmap image is not what its entry says, or empty.
std::string bitmap_problem(std::string_view dib, const IconImage& entry) {
    const auto width = static_cast<std::int32_t>(load_u32(dib, 4));
    const auto height = static_cast<std::int32_t>(load_u32(dib, 8));  // the image's and the mask's
    const std::uint16_t planes = load_u16(dib, 12);
    const std::uint16_t bits = load_u16(dib, 14);
    const std::uint32_t compression = load_u32(dib, 16);
    const std::uint32_t colours = load_u32(dib, 32);
    const bool depth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool packed = compression == kBitmapRgb || (compression == kBitmapBitFields && (bits == 16 || bits == 32));
    if (width <= 0 || height <= 0 || height % 2 != 0 || planes != 1 || !depth || !packed ||
        (bits <= 8 && colours > (1u << bits))) {
        return "a bitmap whose header is malformed (width " + std::to_string(width) + ", height with the mask " +
               std::to_string(height) + ", " + std::to_string(planes) + " planes, " + std::to_string(bits) +
               " bits per pixel, compression " + std::to_string(compression) + ", " + std::to_string(colours) +
               " colours)";
    }
    const std::uint64_t side = static_cast<std::uint64_t>(height) / 2;
    if (!entry_allows(entry.width, static_cast<std::uint64_t>(width)) || !entry_allows(entry.height, side)) {
        return size_mismatch("a bitmap", static_cast<std::uint64_t>(width), side, entry);
    }
    const std::uint64_t palette = bits <= 8 && colours == 0 ? std::uint64_t{1} << bits : colours;
    const std::uint64_t needed = kBitmapInfoHeaderSize + (compression == kBitmapBitFields ? 12 : 0) + 4 * palette +
                                 (row_bytes(static_cast<std::uint64_t>(width), bits) +
                                  row_bytes(static_cast<std::uint64_t>(width), 1)) * side;
    if (needed > dib.size()) {
        return "a bitmap of " + pixels(static_cast<std::uint64_t>(width), side) + " that needs " +
               std::to_string(needed) + " bytes, more than its " + std::to_string(dib.size());
    }
    return {};
}

struct ImageSpan {
    std::size_t index = 0;  // in the directory
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

std::string image_number(std::size_t index) {
    return std::to_string(index + 1);
}

ImageSpan read_span(std::string_view bytes, std::size_t index, std::size_t directory_end) {
    const std::size_t at = kHeaderSize + kEntrySize * index;
    const ImageSpan span{index, load_u32(bytes, at + 12), load_u32(bytes, at + 8)};
    const std::string number = image_number(index);
    if (span.size == 0) throw invalid("image " + number + " is empty");
    if (!fits(bytes.size(), span.offset, span.size)) throw invalid("image " + number + " runs past the end of the file");
    if (span.offset < directory_end) throw invalid("image " + number + " starts inside the directory");
    return span;
}

// Each image has bytes of its own, so the images together are never larger
// than the file, whatever its directory says.
void refuse_shared_bytes(std::vector<ImageSpan> spans) {
    std::stable_sort(spans.begin(), spans.end(), [](const ImageSpan& a, const ImageSpan& b) { return a.offset < b.offset; });
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const ImageSpan& before = spans[i - 1];
        if (std::uint64_t{before.offset} + before.size > spans[i].offset) {
            const auto [first, second] = std::minmax(before.index, spans[i].index);
            throw invalid("images " + image_number(first) + " and " + image_number(second) + " share bytes");
        }
    }
}

// The image's entry, its data not yet copied, once its data is seen to be
// what the entry says.
IconImage checked_image(std::string_view bytes, const ImageSpan& span) {
    const std::size_t at = kHeaderSize + kEntrySize * span.index;
    const IconImage entry = directory_image(bytes.substr(at, kEntrySize));
    const std::string_view data = bytes.substr(span.offset, span.size);
    const std::string number = image_number(span.index);
    if (!is_png_or_dib(data)) throw invalid("image " + number + " is neither a PNG nor a bitmap");
    const std::string problem = is_png(data) ? png_problem(data, entry) : bitmap_problem(data, entry);
    if (!problem.empty()) throw invalid("image " + number + " is " + problem);
    return entry;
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

void refuse_oversized_icon_file(std::uint64_t size) {
    if (size > kIconFileLimit) {
        throw invalid("it is " + std::to_string(size) + " bytes, more than the " + std::to_string(kIconFileLimit >> 20) +
                      " MiB an icon file may have (an image of 256 by 256 pixels takes 256 KiB)");
    }
}

IconFile parse_icon_file(std::string_view bytes) {
    refuse_oversized_icon_file(bytes.size());
    if (bytes.size() < kHeaderSize) throw invalid("too short for an icon header");
    const std::uint16_t type = load_u16(bytes, 2);
    if (load_u16(bytes, 0) != 0 || (type != kTypeIcon && type != kTypeCursor)) throw invalid("no icon header");
    if (type == kTypeCursor) throw invalid("it is a cursor (.cur), not an icon");
    const std::uint16_t count = load_u16(bytes, 4);
    if (count == 0) throw invalid("it holds no image");
    const std::size_t directory_end = kHeaderSize + kEntrySize * count;
    if (directory_end > bytes.size()) throw invalid("its directory runs past the end of the file");
    std::vector<ImageSpan> spans;
    for (std::size_t i = 0; i < count; ++i) spans.push_back(read_span(bytes, i, directory_end));
    refuse_shared_bytes(spans);
    IconFile icon;
    for (const ImageSpan& span : spans) icon.images.push_back(checked_image(bytes, span));
    // Copied once every image has passed.
    for (std::size_t i = 0; i < spans.size(); ++i) icon.images[i].data = bytes.substr(spans[i].offset, spans[i].size);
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

}  // namespace tessarwick::pe
