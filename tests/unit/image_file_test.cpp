#include "app/image_file.h"

#include "package_image.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

std::string read_error(const std::filesystem::path& path) {
    try {
        read_image_file(path);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "";
}

TEST(ReadImageFile, ReadsWholeOrReportsWhy) {
    test::ScratchDir dir;
    test::write_bytes(dir / "small", std::string(31, 'x'));
    test::write_bytes(dir / "enough", std::string(32, 'x'));
    EXPECT_EQ(read_error(dir / "missing"), "无法读取启动器自身");
    EXPECT_EQ(read_error(dir / "small"), "启动器 payload 不存在");
    EXPECT_EQ(read_image_file(dir / "enough"), std::string(32, 'x'));
}

// Only a signature is left out; the rest of the launcher never sees it.
TEST(ReadImageFile, ReadsASignedFileAsItWasBeforeItWasSigned) {
    test::ScratchDir dir;
    test::PackageImage image;
    image.stub = test::launcher_stub();
    image.metadata = "a=12";  // an odd size: the signature is padded
    const std::string client = image.build();
    const std::string signed_client = test::signed_copy(client);
    test::write_bytes(dir / "signed", signed_client);
    test::write_bytes(dir / "trailing", signed_client + "x");
    EXPECT_TRUE(read_image_file(dir / "signed") == signed_client.substr(0, client.size()));
    EXPECT_TRUE(read_image_file(dir / "trailing") == signed_client + "x");
}

TEST(ReadImageFile, ShortReadIsUnreadableNotForeign) {
    // sysfs reports a size of one page and delivers only a few bytes.
    const std::filesystem::path short_file = "/sys/devices/system/cpu/online";
    if (!std::filesystem::exists(short_file)) GTEST_SKIP() << "no sysfs here";
    EXPECT_EQ(read_error(short_file), "无法读取启动器自身");
}

}  // namespace
}  // namespace tessarwick
