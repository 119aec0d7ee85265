#include "file_name_pairs.h"
#include "package/wide_text.h"
#include "platform/file_name_case.h"

#include <gtest/gtest.h>

namespace tessarwick::platform {
namespace {

TEST(FileNameCase, WindowsTakesNamesForOneFileOverAllOfUnicode) {
    for (const test::FileNamePair& pair : test::kFileNamePairs) {
        SCOPED_TRACE(pair.what);
        const wide_string a = utf8_to_wide(pair.a);
        const wide_string b = utf8_to_wide(pair.b);
        EXPECT_EQ(same_file_name(a, b), pair.same);
        EXPECT_EQ(same_file_name(b, a), pair.same);
        EXPECT_TRUE(same_file_name(a, a));
        // The order puts one file's names side by side, and is one order.
        EXPECT_EQ(compare_file_names(a, b) == 0, pair.same);
        EXPECT_EQ(compare_file_names(a, b), -compare_file_names(b, a));
        EXPECT_EQ(compare_file_names(a, a), 0);
    }
}

}  // namespace
}  // namespace tessarwick::platform
