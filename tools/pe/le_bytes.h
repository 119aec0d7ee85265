/*
** Little-endian fields in a byte buffer, for the PE, resource and icon code.
**
** Parsers check each region they read against the buffer with fits() and
** say in their own words what is wrong; the loads check again, so a missed
** check ends in an error instead of a read outside the buffer.
*/
#pragma once

#include "pe/pe_texts.h"
#include "platform/failure.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessarwick::pe {

// Whether [offset, offset + length) lies inside `size` bytes; never wraps.
constexpr bool fits(std::uint64_t size, std::uint64_t offset, std::uint64_t length) {
    return offset <= size && length <= size - offset;
}

inline std::uint64_t load_le(std::string_view bytes, std::uint64_t offset, unsigned width) {
    if (!fits(bytes.size(), offset, width)) {
        throw platform::Failure(Text::field_past_end, {std::to_string(offset)});
    }
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

inline std::uint16_t load_u16(std::string_view bytes, std::uint64_t offset) {
    return static_cast<std::uint16_t>(load_le(bytes, offset, 2));
}

inline std::uint32_t load_u32(std::string_view bytes, std::uint64_t offset) {
    return static_cast<std::uint32_t>(load_le(bytes, offset, 4));
}

inline void append_le(std::string& out, std::uint64_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Overwrites `width` bytes at `offset`, which the caller has placed inside `bytes`.
inline void store_le(std::string& bytes, std::uint64_t offset, std::uint64_t value, unsigned width) {
    if (!fits(bytes.size(), offset, width)) throw std::logic_error("store outside the buffer");
    for (unsigned i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `value` rounded up to a multiple of `alignment`, a power of two.
constexpr std::uint64_t align_up(std::uint64_t value, std::uint64_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

}  // namespace tessarwick::pe
