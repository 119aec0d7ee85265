// One test's session with the launcher under Wine: a folder of its own with
// a private temporary folder, clients built with the generator's library,
// and what tw-run saw when it started them.
#pragma once

#include "client/building/client_builder.h"
#include "package_image.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::e2e {

using Fields = std::map<std::string, std::string>;

// One record line of a test helper ("kind<TAB>key=value..."): its kind and
// its fields, unescaped.
std::pair<std::string, Fields> parse_record(const std::string& line);

struct MessageBoxSeen {
    std::string caption;
    std::string text;
    bool has_owner = false;
    std::string buttons;  // ids of the visible buttons
    bool has_icon = false;
};

struct ProgramSeen {
    std::string name;
    std::uint32_t pid = 0;
    std::string command_line;
    std::string working_directory;
    std::uint64_t created = 0;     // 100 ns ticks, like every time here
    std::uint64_t logged_end = 0;  // 0: did not end on its own
    bool running_after_launcher = false;
    std::optional<std::uint32_t> exit_code;
    std::uint64_t exit_time = 0;
};

struct ControlSeen {
    std::string window_class;
    std::string text;
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    std::uint64_t style = 0;
};

struct WindowSeen {
    int step = 0;
    std::string window_class;
    std::string title;
    std::uint64_t style = 0;
    std::uint64_t exstyle = 0;
    int width = 0, height = 0;
    std::vector<ControlSeen> controls;
};

struct RunResult {
    std::uint32_t exit_code = 0;
    bool timed_out = false;
    std::uint32_t pid = 0;
    std::uint64_t created = 0;
    std::uint64_t exit_time = 0;
    std::uint64_t peak_memory = 0;  // bytes of working set, sampled while it ran
    std::vector<MessageBoxSeen> boxes;
    std::vector<ProgramSeen> programs;  // in the order they were created
    std::vector<WindowSeen> windows;    // one per "dump" action

    const ProgramSeen* program(const std::string& name) const;  // nullptr: not started
    // The program of that name; a failure of the test when it was not started.
    const ProgramSeen& started(const std::string& name) const;
    std::vector<const ProgramSeen*> all(const std::string& name) const;
};

struct RunOptions {
    std::map<std::string, std::string> env;  // e.g. TW_FAKE_WAIT_MS_launcher.exe
    std::vector<std::string> actions;        // native window actions for tw-run
    std::string args;                        // the launcher's own command-line tail
    std::chrono::milliseconds timeout{30000};
    std::filesystem::path temp;              // the temporary folder; default: the test's own
};

std::uint64_t ms(std::uint64_t ticks);  // 100 ns ticks to milliseconds

// The failure report of a run, checked as the player sees it: exit code 1
// after exactly one message box with no owner, caption "Tessarwick", the OK
// button alone and an icon. Returns the box's text ("" when there was none).
std::string reported_failure(const RunResult& result);

// Runs `client` through tw-run with its records and logs in `work_dir`
// (and, unless the options say otherwise, its temporary folder in
// work_dir/temp). Throws when tw-run itself fails.
RunResult run_client(const std::filesystem::path& work_dir, const std::string& run_id,
                     const std::filesystem::path& client, const RunOptions& options);

class LauncherTest : public testing::Test {
protected:
    void SetUp() override;

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path temp() const { return dir_ / "temp"; }

    // A packaged tw-fake that logs its start under `name`.
    client::EntrySource fake(const std::string& name) const;
    // A packaged file holding `bytes`.
    client::EntrySource file(const std::string& name, const std::string& bytes);

    // Built from the real stub, broken or not (the checks' errors are allowed);
    // `icon` (an .ico), when given, becomes the client's icon.
    std::filesystem::path build_client(const std::string& metadata, const std::vector<client::EntrySource>& entries,
                                       const std::string& client_name = "client.exe",
                                       const std::filesystem::path& icon = {});
    // A client written byte by byte, past every check of the generator: the
    // launcher's own checks are what is under test.
    std::filesystem::path craft_client(test::PackageImage image, const std::string& client_name = "crafted.exe");
    // Safe to call from several threads at once.
    RunResult run(const std::filesystem::path& client, const RunOptions& options = {});

    // <temp>\Tessarwick\<run folder>: where the run with `pid` worked.
    std::filesystem::path workspace(const std::string& run_folder_prefix, std::uint32_t pid) const;

private:
    std::filesystem::path dir_;
    int inputs_ = 0;
    std::atomic<int> runs_{0};  // runs may be started from several threads at once
};

// Every path below `root`, relative, for before-and-after comparisons.
std::vector<std::string> tree(const std::filesystem::path& root);

using test::read_file;

}  // namespace tessarwick::e2e
