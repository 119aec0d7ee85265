// The Windows build compares file names with the system's own comparison,
// the native build with ICU: both must give the same verdict on every pair
// of the table, so that build and inspect refuse the same clients on both.
#include "../platform/file_name_pairs.h"
#include "package/wide_text.h"
#include "platform/file_name_case.h"
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

namespace tessarwick::e2e {
namespace {

TEST(FileNameCase, WindowsAndTheNativeBuildAgreeOnEveryPair) {
    test::ScratchDir dir;
    std::string pairs;
    for (const test::FileNamePair& pair : test::kFileNamePairs) pairs += pair.a + "\t" + pair.b + "\n";
    test::write_bytes(dir / "pairs.txt", pairs);
    const CommandResult result =
        run_wine(helper_program("tw-file-names"), {windows_path(dir / "pairs.txt"), windows_path(dir / "result.txt")},
                 std::chrono::seconds(60));
    ASSERT_EQ(result.exit_status, 0);
    const std::string verdicts = test::read_file(dir / "result.txt");
    ASSERT_EQ(verdicts.size(), 2 * std::size(test::kFileNamePairs)) << verdicts;
    for (std::size_t i = 0; i < std::size(test::kFileNamePairs); ++i) {
        const test::FileNamePair& pair = test::kFileNamePairs[i];
        SCOPED_TRACE(pair.what);
        const bool native = pack::same_file_name(utf8_to_wide(pair.a), utf8_to_wide(pair.b));
        EXPECT_EQ(verdicts[2 * i] == '1', native);
        EXPECT_EQ(native, pair.same);
    }
}

}  // namespace
}  // namespace tessarwick::e2e
