// The launcher's single failure report, seen from the screen: one message
// box per failed run, then exit code 1.
#include "launcher_session.h"
#include "package_image.h"
#include "wine.h"

#include <functional>

namespace tessarwick::e2e {
namespace {

using FailureReport = LauncherTest;

// Runs a bare stub, deliberately damaged packages and one valid client, and checks what the player
// gets to see. The failing runs go through reported_failure, which checks the exit code and the
// form of the box and hands back its text, so the tests here only state the message. The damaged
// packages are crafted from a valid image with one part altered, and the valid client is the
// counterpart that must end with code 0 and no box.
TEST_F(FailureReport, BareStubIsNotAClient) {
    const std::filesystem::path stub = dir() / "Tessarwick.Launcher.exe";
    std::filesystem::copy_file(launcher_stub(), stub);
    EXPECT_EQ(reported_failure(run(stub)), "不是 Tessarwick 生成的客户端");
    RunOptions with_arguments;
    with_arguments.args = "--help /native_mode=1 \"x y\"";
    EXPECT_EQ(reported_failure(run(stub, with_arguments)), "不是 Tessarwick 生成的客户端");
}

TEST_F(FailureReport, DamagedPackagesShowTheirOwnMessage) {
    test::PackageImage valid;
    valid.metadata = "product_name=Damaged";
    valid.entries = {{"shield.exe", "MZ"}};
    const struct {
        const char* name;
        std::function<void(test::PackageImage&)> damage;
        const char* message;
    } cases[] = {
        {"trailer version", [](auto& p) { p.trailer_version = 2; }, "不支持的 payload 版本"},
        {"bounds", [](auto& p) { p.package_length = p.body().size() - 1; }, "payload 边界校验失败"},
        {"metadata length", [](auto& p) { p.metadata_length = 1ULL << 40; }, "payload 元数据长度错误"},
        {"name length",
         [](auto& p) {
             // With no regular entries, the count is set by hand to announce one, and the bytes in
             // after_entries stand in for its head.
             p.entries.clear();
             p.file_count = 1;
             p.after_entries = client::encode_entry_head("", 0);
             p.after_entries[3] = '\x10';
         },
         "payload 文件名长度错误"},
        {"data past the end",
         [](auto& p) {
             p.entries.clear();
             p.file_count = 1;
             // The head announces 2^33 bytes, 8 GiB, for a.exe while no data follows it.
             p.after_entries = client::encode_entry_head("a.exe", 1ULL << 33);
         },
         "payload 文件项错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that one damage does not carry over into the next.
        test::PackageImage image = valid;
        c.damage(image);
        EXPECT_EQ(reported_failure(run(craft_client(image))), c.message);
    }
}

TEST_F(FailureReport, ValidClientRunsAndIgnoresItsArguments) {
    const std::filesystem::path client = build_client("", {fake("shield.exe"), fake("launcher.exe")});
    for (const std::string args : {"", "--native_mode=1 /cleanup \"C:\\x\""}) {
        SCOPED_TRACE(args);
        RunOptions options;
        options.args = args;
        const RunResult result = run(client, options);
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_TRUE(result.boxes.empty());
        EXPECT_EQ(result.programs.size(), 2u);
        // The metadata is empty, so the run folder takes the prefix Tessarwick instead of a
        // product name.
        EXPECT_TRUE(std::filesystem::exists(workspace("Tessarwick", result.pid) / "client.generated.ini"));
    }
}

}  // namespace
}  // namespace tessarwick::e2e
