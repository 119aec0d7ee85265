/*
** The signal handler may only make async-signal-safe calls, so the path it
** removes waits in a static buffer, the one piece of process-wide state of
** the tools: it is filled while the signals are blocked, so the handler
** never sees half a path. The handler removes the file, restores the
** signal's default action and raises it again, so the tool ends by that
** signal and a shell sees it as interrupted.
*/
#include "platform/interrupt_cleanup.h"

#include <csignal>
#include <cstring>

#include <signal.h>
#include <unistd.h>

namespace tessarwick::platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

char g_cleanup_path[4096];
volatile sig_atomic_t g_cleanup_armed = 0;

extern "C" void remove_and_reraise(int signal_number) {
    if (g_cleanup_armed != 0) ::unlink(g_cleanup_path);
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);  // delivered as soon as the handler returns
}

// Once, on first use; a signal the tool was started to ignore (nohup)
// stays ignored.
void install_handlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (const int signal_number : kSignals) {
        struct sigaction current {};
        if (::sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_and_reraise;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) sigaddset(&action.sa_mask, other);
        ::sigaction(signal_number, &action, nullptr);
    }
}

// Runs `change` with the handled signals blocked.
template <typename Change>
void with_signals_blocked(Change change) {
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    for (const int signal_number : kSignals) sigaddset(&blocked, signal_number);
    ::sigprocmask(SIG_BLOCK, &blocked, &previous);
    change();
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

InterruptCleanup::InterruptCleanup(const std::filesystem::path& path) {
    install_handlers();
    const std::string& native = path.native();
    if (native.size() >= sizeof g_cleanup_path) return;  // longer than any path the system opens
    with_signals_blocked([&] {
        std::memcpy(g_cleanup_path, native.c_str(), native.size() + 1);
        g_cleanup_armed = 1;
    });
}

InterruptCleanup::~InterruptCleanup() {
    with_signals_blocked([] { g_cleanup_armed = 0; });
}

void stop_if_interrupted() {}

}  // namespace tessarwick::platform
