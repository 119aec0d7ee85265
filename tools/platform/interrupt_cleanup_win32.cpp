/*
** Windows runs a console control handler on a thread of its own while the
** tool goes on writing, and the file cannot be removed while the writer
** holds it open. So the handler only raises a flag and gives the writer
** time: the writer stops at its next write (stop_if_interrupted), fails
** like on any error, closes and removes its file, and the cleanup then
** ends the process the way the default handler would. Should the writer
** not get there in time, the default handler ends the process anyway.
*/
#include "platform/interrupt_cleanup.h"

#include "platform/platform_io.h"

#include <atomic>

#include <windows.h>

namespace tessarwick::platform {
namespace {

constexpr DWORD kGraceMilliseconds = 4000;  // the system allows 5 s after a console close
constexpr UINT kControlCExit = 0xC000013A;  // STATUS_CONTROL_C_EXIT

std::atomic<bool> g_cleanup_armed{false};
std::atomic<bool> g_interrupted{false};

BOOL WINAPI on_console_event(DWORD) {
    if (!g_cleanup_armed) return FALSE;
    g_interrupted = true;
    Sleep(kGraceMilliseconds);
    return FALSE;
}

}  // namespace

InterruptCleanup::InterruptCleanup(const std::filesystem::path&) {
    static const bool installed = SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
    (void)installed;
    g_cleanup_armed = true;
}

InterruptCleanup::~InterruptCleanup() {
    g_cleanup_armed = false;
    if (!g_interrupted) return;
    restore_console();  // no destructor runs after this
    ExitProcess(kControlCExit);  // the file is gone: end as interrupted
}

void stop_if_interrupted() {
    if (g_interrupted) throw Interrupted();
}

}  // namespace tessarwick::platform
