// The real launcher stub of a Windows build, for the tests that check the
// PE code against what the toolchain produced; they skip without one.
#pragma once

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace tessarwick::test {

inline std::string read_stub() {
    return read_file(TW_PE_STUB);
}

}  // namespace tessarwick::test

// Skips the test when there is no Windows build to take the stub from.
#define TW_REQUIRE_STUB(bytes)                                              \
    const std::string bytes = tessarwick::test::read_stub();                \
    if (bytes.empty()) GTEST_SKIP() << "no launcher stub at " TW_PE_STUB
