#include "platform/file_errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace tessarwick::platform {
namespace {

// The readers' refusals are runtime errors; anything else that escapes
// them is said in words of the tool's own, not the library's alone.
TEST(FailureReason, SaysWhatIsWrongWhateverTheErrorsKind) {
    EXPECT_EQ(failure_reason(std::runtime_error("not a valid icon file: it holds no image")),
              "not a valid icon file: it holds no image");
    EXPECT_EQ(failure_reason(std::bad_alloc()), "there is not enough memory to process it");
    EXPECT_EQ(failure_reason(std::out_of_range("basic_string_view::substr")),
              "it could not be processed (internal error: basic_string_view::substr)");
    EXPECT_EQ(failure_reason(std::length_error("vector::_M_default_append")),
              "it could not be processed (internal error: vector::_M_default_append)");
}

}  // namespace
}  // namespace tessarwick::platform
