// The launcher on a busy or full machine: clients started together, a run
// folder left behind by an earlier run, a disk that fills up.
#include "launcher_session.h"
#include "wine.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <set>

#include <sys/mount.h>

namespace tessarwick::e2e {
namespace {

using Faults = LauncherTest;

TEST_F(Faults, ClientsStartedTogetherEachGetTheirOwnRunFolder) {
    const std::filesystem::path client = build_client("product_name=Shared\nshield_wait_ms=100\n",
                                                      {fake("shield.exe"), fake("launcher.exe")});
    RunOptions options;
    options.env["TW_FAKE_WAIT_MS_launcher.exe"] = "1000";
    std::vector<std::future<RunResult>> runs;
    for (int i = 0; i < 4; ++i) runs.push_back(std::async(std::launch::async, [&] { return run(client, options); }));

    std::set<std::uint32_t> pids;
    for (auto& pending : runs) {
        const RunResult result = pending.get();
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_TRUE(result.boxes.empty());
        pids.insert(result.pid);
        const std::filesystem::path root = workspace("Shared", result.pid);
        EXPECT_EQ(tree(root), (std::vector<std::string>{"client.generated.ini", "launcher.exe", "shield.exe"}));
        EXPECT_EQ(result.started("launcher.exe").working_directory, windows_path(root));
        EXPECT_EQ(result.started("shield.exe").working_directory, windows_path(root));
    }
    EXPECT_EQ(pids.size(), 4u);
}

TEST_F(Faults, RunFolderLeftBehindWithTheSameProcessIdIsReused) {
    // The process id is not known before the run: leave a folder behind for
    // every id Wine hands out here, each with an old program and a stray file.
    for (std::uint32_t pid = 4; pid <= 16384; pid += 4) {
        const std::filesystem::path old_run = workspace("Tessarwick", pid);
        std::filesystem::create_directories(old_run);
        std::ofstream(old_run / "shield.exe") << "old program";
        std::ofstream(old_run / "left.over") << "from an earlier run";
    }
    const RunResult result = run(build_client("", {fake("shield.exe"), fake("launcher.exe")}));
    EXPECT_EQ(result.exit_code, 0u);
    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    ASSERT_EQ(read_file(root / "left.over"), "from an earlier run") << "pid " << result.pid << " was not prepared";
    EXPECT_EQ(read_file(root / "shield.exe"), read_file(helper_program("tw-fake")));
    EXPECT_EQ(result.started("shield.exe").working_directory, windows_path(root));
}

// A one-megabyte file system as the temporary folder, unmounted at the end.
class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path path) : path_(std::move(path)) {
        std::filesystem::create_directories(path_);
        mounted_ = mount("tw-small-disk", path_.c_str(), "tmpfs", 0, "size=1m") == 0;
        error_ = errno;
    }
    ~SmallDisk() {
        if (mounted_) umount(path_.c_str());
    }
    bool mounted() const { return mounted_; }
    std::string why_not() const { return std::strerror(error_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool mounted_ = false;
    int error_ = 0;
};

TEST_F(Faults, DiskThatFillsDuringExtractionIsReported) {
    SmallDisk disk(dir() / "small-disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here: " << disk.why_not();

    // The first program fits, the second runs out of space half-way.
    RunOptions options;
    options.temp = disk.path();
    const RunResult result = run(build_client("", {file("shield.exe", std::string(600 * 1024, 'S')),
                                                   file("launcher.exe", std::string(600 * 1024, 'L'))}),
                                 options);
    EXPECT_EQ(reported_failure(result), "无法释放 payload 文件");
    EXPECT_TRUE(result.programs.empty());
}

}  // namespace
}  // namespace tessarwick::e2e
