// The Windows build and the project's own Wine prefix, as the native tests
// see them, and a bounded way to run a Windows program there.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tessarwick::e2e {

std::filesystem::path windows_bin();
std::filesystem::path launcher_stub();
std::filesystem::path helper_program(const std::string& name);  // e.g. "tw-fake"
std::filesystem::path wine_prefix();

// Wine's Z: drive is the Unix root.
std::string windows_path(const std::filesystem::path& unix_path);

struct CommandResult {
    int exit_status = -1;
    bool timed_out = false;
};

// What else a run under Wine may need.
struct WineRun {
    std::filesystem::path working_dir;   // relative paths in the arguments are taken from there
    std::vector<std::string> env;        // NAME=VALUE, added to its environment
    std::function<void(int)> meanwhile;  // called with its process id as soon as it has started
    std::filesystem::path output;        // its standard output, else the prefix's log
};

// Runs `wine program args...` in the project's prefix (made on first use),
// in a process group of its own that is killed whole if it outlives
// `timeout`, with what `how` asks for.
CommandResult run_wine(const std::filesystem::path& program, const std::vector<std::string>& args,
                       std::chrono::milliseconds timeout, const WineRun& how = {});

}  // namespace tessarwick::e2e
