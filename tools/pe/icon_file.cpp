/*
** An .ico file is a 6-byte header (0, type 1, image count), a 16-byte
** directory entry per image (size, colours, planes, bits, byte count,
** offset), and the images. The group icon resource keeps the header and
** entries but replaces each offset by a 16-bit resource number, which
** makes its entries 14 bytes long.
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
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;

platform::Failure invalid(Text reason, std::initializer_list<platform::MessagePart> parts = {}) {
    return platform::Failure(Text::invalid_icon_file, {platform::Message(reason, parts)});
}

bool is_png_or_dib(std::string_view image) {
    return image.substr(0, kPngSignature.size()) == kPngSignature ||
           (image.size() >= kBitmapInfoHeaderSize && load_u32(image, 0) == kBitmapInfoHeaderSize);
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

IconImage read_image(std::string_view bytes, const ImageSpan& span) {
    const std::size_t at = kHeaderSize + kEntrySize * span.index;
    IconImage image = directory_image(bytes.substr(at, kEntrySize));
    image.data = std::string(bytes.substr(span.offset, span.size));
    if (!is_png_or_dib(image.data)) throw invalid(Text::icon_image_format, {image_number(span.index)});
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
    for (const ImageSpan& span : spans) icon.images.push_back(read_image(bytes, span));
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
