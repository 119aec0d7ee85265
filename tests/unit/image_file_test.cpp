#include "app/image_file.h"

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

TEST(ReadImageFile, ShortReadIsUnreadableNotForeign) {
    // sysfs reports a size of one page and delivers only a few bytes.
    const std::filesystem::path short_file = "/sys/devices/system/cpu/online";
    if (!std::filesystem::exists(short_file)) GTEST_SKIP() << "no sysfs here";
    EXPECT_EQ(read_error(short_file), "无法读取启动器自身");
}

}  // namespace
}  // namespace tessarwick
