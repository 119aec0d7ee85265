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
#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <algorithm>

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

platform::Failure invalid(Text reason, std::initializer_list<platform::MessagePart> parts = {}) {
    return platform::Failure(Text::invalid_icon_file, {platform::Message(reason, parts)});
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

platform::Message pixels(std::uint64_t width, std::uint64_t height) {
    return platform::Message(Text::icon_pixels, {std::to_string(width), std::to_string(height)});
}

// `kind`: a PNG or a bitmap, of `width` by `height` pixels.
platform::Message size_mismatch(Text kind, std::uint64_t width, std::uint64_t height, const IconImage& entry) {
    const platform::Message said(Text::icon_dimensions, {std::to_string(entry.width == 0 ? 256 : entry.width),
                                                        std::to_string(entry.height == 0 ? 256 : entry.height)});
    return platform::Message(kind, {pixels(width, height), entry.width == 0 || entry.height == 0
                                                               ? platform::Message(Text::icon_or_more, {said})
                                                               : said});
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
platform::Message png_problem(std::string_view png, const IconImage& entry) {
    if (png.size() < kPngHeaderEnd || load_be32(png, 8) != 13 || png.substr(12, 4) != "IHDR") {
        return Text::png_no_header;
    }
    const std::uint32_t width = load_be32(png, 16);
    const std::uint32_t height = load_be32(png, 20);
    const auto field = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(png[at])); };
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || !png_depth_allowed(field(25), field(24)) ||
        field(26) != 0 || field(27) != 0 || field(28) > 1) {
        return platform::Message(Text::png_malformed,
                                 {pixels(width, height), std::to_string(field(24)), std::to_string(field(25)),
                                  std::to_string(field(26)), std::to_string(field(27)), std::to_string(field(28))});
    }
    if (!entry_allows(entry.width, width) || !entry_allows(entry.height, height)) {
        return size_mismatch(Text::png_size_mismatch, width, height, entry);
    }
    return {};
}

// Bytes in a row of `width` pixels of `bits` each, padded to 4 bytes.
std::uint64_t row_bytes(std::uint64_t width, unsigned bits) {
    return (width * bits + 31) / 32 * 4;
}

// Why a bitmap image is not what its entry says, or empty.
platform::Message bitmap_problem(std::string_view dib, const IconImage& entry) {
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
        return platform::Message(Text::bitmap_malformed,
                                 {std::to_string(width), std::to_string(height), std::to_string(planes),
                                  std::to_string(bits), std::to_string(compression), std::to_string(colours)});
    }
    const std::uint64_t side = static_cast<std::uint64_t>(height) / 2;
    if (!entry_allows(entry.width, static_cast<std::uint64_t>(width)) || !entry_allows(entry.height, side)) {
        return size_mismatch(Text::bitmap_size_mismatch, static_cast<std::uint64_t>(width), side, entry);
    }
    const std::uint64_t palette = bits <= 8 && colours == 0 ? std::uint64_t{1} << bits : colours;
    const std::uint64_t needed = kBitmapInfoHeaderSize + (compression == kBitmapBitFields ? 12 : 0) + 4 * palette +
                                 (row_bytes(static_cast<std::uint64_t>(width), bits) +
                                  row_bytes(static_cast<std::uint64_t>(width), 1)) * side;
    if (needed > dib.size()) {
        return platform::Message(Text::bitmap_too_short, {pixels(static_cast<std::uint64_t>(width), side),
                                                          std::to_string(needed), std::to_string(dib.size())});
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
    if (span.size == 0) throw invalid(Text::icon_image_empty, {number});
    if (!fits(bytes.size(), span.offset, span.size)) throw invalid(Text::icon_image_past_end, {number});
    if (span.offset < directory_end) throw invalid(Text::icon_image_in_directory, {number});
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
            throw invalid(Text::icon_images_share, {image_number(first), image_number(second)});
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
    if (!is_png_or_dib(data)) throw invalid(Text::icon_image_format, {number});
    platform::Message problem = is_png(data) ? png_problem(data, entry) : bitmap_problem(data, entry);
    if (!problem.empty()) throw invalid(Text::icon_image_problem, {number, std::move(problem)});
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
        throw invalid(Text::icon_file_too_large, {std::to_string(size), std::to_string(kIconFileLimit >> 20)});
    }
}

IconFile parse_icon_file(std::string_view bytes) {
    refuse_oversized_icon_file(bytes.size());
    if (bytes.size() < kHeaderSize) throw invalid(Text::icon_too_short);
    const std::uint16_t type = load_u16(bytes, 2);
    if (load_u16(bytes, 0) != 0 || (type != kTypeIcon && type != kTypeCursor)) throw invalid(Text::icon_no_header);
    if (type == kTypeCursor) throw invalid(Text::icon_cursor);
    const std::uint16_t count = load_u16(bytes, 4);
    if (count == 0) throw invalid(Text::icon_no_image);
    const std::size_t directory_end = kHeaderSize + kEntrySize * count;
    if (directory_end > bytes.size()) throw invalid(Text::icon_directory_past_end);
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
