// The real launcher stub of a Windows build, for the tests that check the
// PE code against what the toolchain produced; they skip without one.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace tessarwick::test {

inline std::string read_stub() {
    std::ifstream in(TW_PE_STUB, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tessarwick::test

// Skips the test when there is no Windows build to take the stub from.
#define TW_REQUIRE_STUB(bytes)                                              \
    const std::string bytes = tessarwick::test::read_stub();                \
    if (bytes.empty()) GTEST_SKIP() << "no launcher stub at " TW_PE_STUB
