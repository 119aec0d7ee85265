// Small file helpers for native tests and benchmarks: scratch folders,
// whole-file reads and writes, the fixture files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace tessarwick::test {

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::filesystem::path fixture(const std::string& name) {
    return std::filesystem::path(TW_FIXTURES_DIR) / name;
}

// A fresh folder, `base`/`name`-<pid>, made empty now and removed with this
// object; by default one under the temporary folder named for the running
// test.
class ScratchDir {
public:
    ScratchDir() : ScratchDir(std::filesystem::temp_directory_path(), "tw-" + running_test()) {}
    ScratchDir(const std::filesystem::path& base, const std::string& name)
        : path_(base / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    static std::string running_test() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        return std::string(info->test_suite_name()) + "-" + info->name();
    }

    std::filesystem::path path_;
};

}  // namespace tessarwick::test
