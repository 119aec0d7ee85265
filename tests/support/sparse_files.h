// Sparse files of many gigabytes, which cost no disk space to make and keep
// tessarwick-pack writing long enough to be interrupted in the middle.
#pragma once

#include "test_files.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace tessarwick::test {

inline constexpr std::uint64_t kSparseSize = std::uint64_t{16} << 30;

// A file of `size` bytes: `head`, holes, then `tail` at its end.
inline void write_sparse(const std::filesystem::path& path, std::uint64_t size, const std::string& head = "",
                         const std::string& tail = "") {
    write_bytes(path, head);
    std::filesystem::resize_file(path, size - tail.size());
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
}

// Waits up to half a minute until `path` holds data, so that the tool is in
// the middle of writing it.
inline bool wait_for_data(const std::filesystem::path& path) {
    for (int i = 0; i < 3000; ++i) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (!error && size > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace tessarwick::test
