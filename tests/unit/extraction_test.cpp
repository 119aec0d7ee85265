/*
 * Builds package images in memory, extracts them into scratch folders and looks at what is on disk
 * afterwards. An image is opened first, since extraction takes both its bytes and the opened
 * package. Failures are told apart by their message.
 */
#include "package/extraction.h"

#include "package_image.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::PackageImage;
using test::read_file;

// An empty result means that extraction went through. Opening happens inside the try too, so its
// errors come back the same way.
std::string extraction_error(const PackageImage& image, const std::filesystem::path& root) {
    const std::string bytes = image.build();
    try {
        extract_package_files(bytes, open_package(bytes), root);
    } catch (const std::exception& failure) {
        return failure.what();
    }
    return "";
}

TEST(Extraction, WritesEveryEntryAndRecordsOneKeyPerName) {
    test::ScratchDir dir;
    PackageImage image;
    image.entries = {{"shield.exe", "first"}, {"empty.dat", ""}, {"shield.exe", "second"}, {"Shield.exe", "third"}};
    const std::string bytes = image.build();
    const ExtractedFiles files = extract_package_files(bytes, open_package(bytes), dir.path());

    // Four entries give three keys: the second shield.exe replaces the first, while Shield.exe
    // differs in case and keeps its own.
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.at("shield.exe"), dir / "shield.exe");
    EXPECT_EQ(read_file(dir / "shield.exe"), "second");
    EXPECT_TRUE(std::filesystem::exists(dir / "empty.dat"));
    EXPECT_EQ(std::filesystem::file_size(dir / "empty.dat"), 0u);
    EXPECT_EQ(files.count("Shield.exe"), 1u);
}

TEST(Extraction, FailurePartWayLeavesTheEarlierFiles) {
    test::ScratchDir dir;
    PackageImage image;
    image.entries = {{"a.exe", "A"}, {"b.exe", "B"}, {"c.exe", "C"}};
    // Counts the three listed entries plus the hand-made one in after_entries, which is refused
    // only once the others are written.
    image.file_count = 4;
    image.after_entries = client::encode_entry_head("../d.exe", 1) + "D";
    EXPECT_EQ(extraction_error(image, dir.path()), "payload 文件项错误");
    EXPECT_EQ(read_file(dir / "c.exe"), "C");
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "d.exe"));
}

TEST(Extraction, UnwritableTargetsGiveTheExtractionMessage) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "taken.exe");
    // /dev/full opens but fails writes for lack of space, so this is the failed write; the folder
    // taken.exe is the failed open.
    std::filesystem::create_symlink("/dev/full", dir / "full.exe");
    for (const char* name : {"taken.exe", "full.exe"}) {
        SCOPED_TRACE(name);
        PackageImage image;
        image.entries = {{name, "data"}};
        EXPECT_EQ(extraction_error(image, dir.path()), "无法释放 payload 文件");
    }
    PackageImage with_nul;
    // The length 3 keeps the NUL in the name; a name cut there would create a file called a.
    with_nul.entries = {{std::string("a\0b", 3), "data"}};
    EXPECT_EQ(extraction_error(with_nul, dir.path()), "无法释放 payload 文件");
    EXPECT_FALSE(std::filesystem::exists(dir / "a"));
}

}  // namespace
}  // namespace tessarwick
