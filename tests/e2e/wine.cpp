// The Wine prefix lives under the native build folder and is made once,
// under a file lock, by whichever test process needs it first; a user's own
// Wine is never touched. Every process started here runs in its own process
// group and is waited for with a deadline.
#include "wine.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tessarwick::e2e {
namespace {

bool sets(const std::string& entry, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (entry.compare(0, name.find('=') + 1, name, 0, name.find('=') + 1) == 0) return true;
    }
    return false;
}

// The caller's environment with the prefix's settings and `extra` (NAME=VALUE) in place.
std::vector<std::string> wine_environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** var = environ; *var != nullptr; ++var) {
        const std::string entry = *var;
        if (sets(entry, {"WINEPREFIX=", "WINEDEBUG=", "WINEDLLOVERRIDES=", "LC_ALL="}) || sets(entry, extra)) continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    // Wine converts arguments and file names with the locale's character set: the tests pass UTF-8,
    // so a machine without a UTF-8 locale would hand the programs question marks.
    if (!sets("LC_ALL=", extra)) env.push_back("LC_ALL=C.UTF-8");
    env.push_back("WINEPREFIX=" + wine_prefix().string());
    env.push_back("WINEDEBUG=-all");
    env.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");  // no Mono or Gecko prompts
    return env;
}

std::string wine_log() {
    return wine_prefix().string() + ".log";
}

CommandResult run_bounded(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                          const WineRun& how = {}) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::vector<std::string> env_strings = wine_environment(how.env);
    std::vector<char*> env;
    for (const std::string& entry : env_strings) env.push_back(const_cast<char*>(entry.c_str()));
    env.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        setpgid(0, 0);
        // Wine's own services outlive the program and keep whatever output
        // they inherit: they get a log file, never the caller's pipes.
        const int null = open("/dev/null", O_RDONLY);
        const int log = open(wine_log().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(null, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        if (!how.working_dir.empty() && chdir(how.working_dir.c_str()) != 0) _exit(127);
        if (!how.output.empty()) dup2(open(how.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        execvpe(args[0], args.data(), env.data());
        _exit(127);
    }
    setpgid(child, child);
    if (how.meanwhile) how.meanwhile(child);

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    CommandResult result;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            result.timed_out = true;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

void ensure_prefix() {
    static bool ready = false;
    if (ready) return;
    std::filesystem::create_directories(wine_prefix().parent_path());
    const std::string lock_path = wine_prefix().string() + ".lock";
    const int lock = open(lock_path.c_str(), O_CREAT | O_RDWR, 0644);
    flock(lock, LOCK_EX);
    // The scripts' own recipe; it waits for the server that made the prefix,
    // under which every new Wine desktop took 13 s against 1.2 s.
    const CommandResult made = run_bounded({TW_MAKE_WINE_PREFIX}, std::chrono::minutes(6));
    if (made.timed_out || made.exit_status != 0) {
        close(lock);
        throw std::runtime_error("could not create the Wine prefix " + wine_prefix().string());
    }
    flock(lock, LOCK_UN);
    close(lock);
    ready = true;
}

}  // namespace

std::filesystem::path windows_bin() {
    return TW_WINDOWS_BIN;
}

std::filesystem::path launcher_stub() {
    return windows_bin() / "src" / "Tessarwick.Launcher.exe";
}

std::filesystem::path helper_program(const std::string& name) {
    return windows_bin() / "tests" / "helpers" / (name + ".exe");
}

std::filesystem::path wine_prefix() {
    return TW_WINE_PREFIX;
}

std::string windows_path(const std::filesystem::path& unix_path) {
    std::string path = "Z:" + std::filesystem::absolute(unix_path).lexically_normal().string();
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

CommandResult run_wine(const std::filesystem::path& program, const std::vector<std::string>& args,
                       std::chrono::milliseconds timeout, const WineRun& how) {
    if (std::getenv("DISPLAY") == nullptr) throw std::runtime_error("the Wine tests need an X display (DISPLAY)");
    ensure_prefix();
    std::vector<std::string> argv{"wine", program.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_bounded(argv, timeout, how);
}

}  // namespace tessarwick::e2e
