// What the benchmarks share: a folder of their own that is removed at the
// end, bytes no file system or cache could shortcut, and a stopwatch.
#pragma once

#include "test_files.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

namespace tessarwick::bench {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using test::ScratchDir;

// `size` bytes of xorshift64 output, continuing from `state`.
inline void write_noise(std::ostream& out, std::uint64_t size, std::uint64_t& state) {
    std::string chunk(1 << 20, '\0');
    while (size > 0) {
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(size, chunk.size()));
        for (std::size_t i = 0; i + 8 <= length; i += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            for (int b = 0; b < 8; ++b) chunk[i + b] = static_cast<char>(state >> (8 * b));
        }
        out.write(chunk.data(), static_cast<std::streamsize>(length));
        size -= length;
    }
}

}  // namespace tessarwick::bench
