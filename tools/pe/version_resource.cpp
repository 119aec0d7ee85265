/*
** VS_VERSIONINFO is a tree of blocks. Each block is its total length, the
** length of its value, a type (1 for text), a NUL-terminated UTF-16 key,
** then, each 4-byte aligned, its value and its child blocks. A block's
** length leaves out the padding after it. String values are counted in
** UTF-16 units with their NUL, other values in bytes.
*/
#include "pe/version_resource.h"

#include "pe/le_bytes.h"
#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <algorithm>

namespace tessarwick::pe {
namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedStructVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;
constexpr std::uint32_t kFileOsWindowsNt = 0x00040004;
constexpr std::uint32_t kFileTypeApp = 1;
constexpr std::size_t kFixedSize = 52;
constexpr std::size_t kBlockHeaderSize = 6;
constexpr std::uint16_t kBinary = 0;
constexpr std::uint16_t kText = 1;

platform::Failure malformed(Text reason) {
    return platform::Failure(Text::version_malformed, {reason});
}

void append_units(std::string& out, const wide_string& text) {
    for (const wide_char unit : text) append_le(out, static_cast<std::uint16_t>(unit), 2);
}

void pad_to_4(std::string& out) {
    out.resize(align_up(out.size(), 4), '\0');
}

std::string block(const wide_string& key, std::uint16_t type, std::uint16_t value_length, const std::string& value,
                  const std::vector<std::string>& children) {
    std::string out(kBlockHeaderSize, '\0');
    append_units(out, key);
    append_le(out, 0, 2);
    pad_to_4(out);
    out += value;
    for (const std::string& child : children) {
        pad_to_4(out);
        out += child;
    }
    if (out.size() > 0xFFFF) {
        throw platform::Failure(Text::version_too_long, {std::to_string(out.size())});
    }
    store_le(out, 0, out.size(), 2);
    store_le(out, 2, value_length, 2);
    store_le(out, 4, type, 2);
    return out;
}

std::string string_block(const VersionString& string) {
    std::string value;
    append_units(value, string.value);
    append_le(value, 0, 2);
    const std::size_t units = std::min<std::size_t>(string.value.size() + 1, 0xFFFF);  // longer: block() refuses
    return block(string.key, kText, static_cast<std::uint16_t>(units), value, {});
}

void append_numbers(std::string& out, const VersionNumbers& numbers) {
    append_le(out, std::uint32_t{numbers[0]} << 16 | numbers[1], 4);
    append_le(out, std::uint32_t{numbers[2]} << 16 | numbers[3], 4);
}

std::string fixed_file_info(const VersionInfo& info) {
    std::string out;
    append_le(out, kFixedSignature, 4);
    append_le(out, kFixedStructVersion, 4);
    append_numbers(out, info.file_version);
    append_numbers(out, info.product_version);
    append_le(out, kFileFlagsMask, 4);
    append_le(out, 0, 4);  // flags
    append_le(out, kFileOsWindowsNt, 4);
    append_le(out, kFileTypeApp, 4);
    append_le(out, 0, 4);  // subtype
    append_le(out, 0, 8);  // date
    return out;
}

std::string table_key() {
    static const char digits[] = "0123456789ABCDEF";
    const std::uint32_t pair = std::uint32_t{kVersionLanguage} << 16 | kVersionCodePage;
    std::string key;
    for (int shift = 28; shift >= 0; shift -= 4) key.push_back(digits[(pair >> shift) & 0xF]);
    return key;
}

struct Block {
    std::string_view bytes;  // exactly the block's length
    wide_string key;
    std::size_t value_offset = 0;
    std::uint16_t value_length = 0;
};

Block read_block(std::string_view data) {
    if (data.size() < kBlockHeaderSize) throw malformed(Text::version_block_cut);
    const std::uint16_t length = load_u16(data, 0);
    if (length < kBlockHeaderSize || length > data.size()) throw malformed(Text::version_block_length);
    Block block{data.substr(0, length), {}, 0, load_u16(data, 2)};
    std::size_t at = kBlockHeaderSize;
    for (;; at += 2) {
        if (!fits(length, at, 2)) throw malformed(Text::version_key_unended);
        const std::uint16_t unit = load_u16(block.bytes, at);
        if (unit == 0) break;
        block.key.push_back(static_cast<wide_char>(unit));
    }
    block.value_offset = align_up(at + 2, 4);
    return block;
}

std::vector<Block> children(const Block& parent, std::size_t first) {
    std::vector<Block> blocks;
    for (std::size_t at = align_up(first, 4); at < parent.bytes.size(); ) {
        blocks.push_back(read_block(parent.bytes.substr(at)));
        at = align_up(at + blocks.back().bytes.size(), 4);
    }
    return blocks;
}

// A string's value runs to the end of its block, up to the first NUL:
// writers disagree on whether its length counts units or bytes.
wide_string string_value(const Block& string) {
    wide_string value;
    for (std::size_t at = string.value_offset; fits(string.bytes.size(), at, 2); at += 2) {
        const std::uint16_t unit = load_u16(string.bytes, at);
        if (unit == 0) break;
        value.push_back(static_cast<wide_char>(unit));
    }
    return value;
}

VersionNumbers read_numbers(std::string_view fixed, std::size_t at) {
    const std::uint32_t high = load_u32(fixed, at);
    const std::uint32_t low = load_u32(fixed, at + 4);
    return {static_cast<std::uint16_t>(high >> 16), static_cast<std::uint16_t>(high),
            static_cast<std::uint16_t>(low >> 16), static_cast<std::uint16_t>(low)};
}

}  // namespace

VersionNumbers parse_version_numbers(std::string_view version) {
    VersionNumbers numbers{};
    std::size_t at = 0;
    for (std::size_t field = 0; field < numbers.size(); ++field) {
        std::uint32_t value = 0;
        const std::size_t start = at;
        while (at < version.size() && version[at] >= '0' && version[at] <= '9' && value <= 0xFFFF) {
            value = value * 10 + static_cast<std::uint32_t>(version[at++] - '0');
        }
        if (at == start || value > 0xFFFF) return numbers;
        numbers[field] = static_cast<std::uint16_t>(value);
        if (at >= version.size() || version[at] != '.') return numbers;
        ++at;
    }
    return numbers;
}

std::string dotted_version(const VersionNumbers& numbers) {
    return std::to_string(numbers[0]) + "." + std::to_string(numbers[1]) + "." + std::to_string(numbers[2]) + "." +
           std::to_string(numbers[3]);
}

std::string encode_version_info(const VersionInfo& info) {
    std::vector<std::string> strings;
    for (const VersionString& string : info.strings) strings.push_back(string_block(string));
    const std::string table = block(widen_ascii(table_key()), kText, 0, {}, strings);
    const std::string string_file_info = block(widen_ascii("StringFileInfo"), kText, 0, {}, {table});

    std::string translation;
    append_le(translation, kVersionLanguage, 2);
    append_le(translation, kVersionCodePage, 2);
    const std::string var = block(widen_ascii("Translation"), kBinary, 4, translation, {});
    const std::string var_file_info = block(widen_ascii("VarFileInfo"), kText, 0, {}, {var});

    return block(widen_ascii("VS_VERSION_INFO"), kBinary, kFixedSize, fixed_file_info(info),
                 {string_file_info, var_file_info});
}

VersionInfo decode_version_info(std::string_view data) {
    const Block root = read_block(data);
    if (root.key != widen_ascii("VS_VERSION_INFO")) throw malformed(Text::version_no_root);
    const std::string_view fixed = root.bytes.substr(std::min(root.value_offset, root.bytes.size()));
    if (root.value_length != kFixedSize || fixed.size() < kFixedSize || load_u32(fixed, 0) != kFixedSignature) {
        throw malformed(Text::version_no_fixed);
    }
    VersionInfo info;
    info.file_version = read_numbers(fixed, 8);
    info.product_version = read_numbers(fixed, 16);
    for (const Block& child : children(root, root.value_offset + kFixedSize)) {
        if (child.key != widen_ascii("StringFileInfo")) continue;
        const std::vector<Block> tables = children(child, child.value_offset);
        if (tables.empty()) break;
        for (const Block& string : children(tables.front(), tables.front().value_offset)) {
            info.strings.push_back({string.key, string_value(string)});
        }
        break;
    }
    return info;
}

}  // namespace tessarwick::pe
