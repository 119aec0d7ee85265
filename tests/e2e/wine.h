// The Windows build and the project's own Wine prefix, as the native tests
// see them, and a bounded way to run a Windows program there.
#pragma once

#include <chrono>
#include <filesystem>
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

// Runs `wine program args...` in the project's prefix (made on first use),
// in a process group of its own that is killed whole if it outlives
// `timeout`. The program's standard output goes to the file `output` when
// one is given, else to the prefix's log.
CommandResult run_wine(const std::filesystem::path& program, const std::vector<std::string>& args,
                       std::chrono::milliseconds timeout, const std::filesystem::path& output = {});

}  // namespace tessarwick::e2e
