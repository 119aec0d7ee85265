/*
** The image checksum of a PE file, fed in pieces, so that a client of any
** size gets it while it is streamed to disk.
*/
#pragma once

#include <cstdint>
#include <string_view>

namespace tessarwick::pe {

// The file's 16-bit little-endian words summed with the carries folded
// back in, plus the file's length; the 4 bytes of the checksum field count
// as zero, and an odd last byte as a word of its own.
struct PeChecksum {
    std::uint64_t field_offset = 0;  // of the checksum field in the file
    std::uint64_t length = 0;        // bytes added so far
    std::uint64_t sum = 0;           // of the words so far, modulo 0xFFFF, not yet folded

    // The next bytes of the file, in file order; any split is allowed.
    void add(std::string_view bytes);

    std::uint32_t value() const;
};

// The checksum of the whole file `bytes`.
std::uint32_t pe_checksum(std::string_view bytes, std::uint64_t checksum_offset);

}  // namespace tessarwick::pe
