/*
** SHA-256, fed in pieces so that an entry of any size is hashed without
** being held in memory.
*/
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessarwick::pack {

struct Sha256 {
    std::array<std::uint32_t, 8> state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<unsigned char, 64> block{};
    std::size_t block_used = 0;
    std::uint64_t total_bytes = 0;

    void update(std::string_view bytes);

    // The digest as 64 lower-case hex digits. Ends the hash: call it once.
    std::string finish_hex();
};

std::string sha256_hex(std::string_view bytes);

}  // namespace tessarwick::pack
