/*
** The native agent runs without a console window, in its own process
** group, with the workspace as working directory. Whether it is running is
** known only from g_native_agent: nothing watches the process itself.
*/
#include "native/native_agent.h"

#include "config/runtime_config.h"
#include "native/native_state.h"
#include "process/command_line.h"

#include <vector>

#include <windows.h>

namespace tessarwick {
namespace {

constexpr DWORD kAgentStopWaitMs = 2000;

}  // namespace

void native_agent_start() {
    if (g_native_agent.hProcess != nullptr) return;

    const std::filesystem::path agent = g_native_root / g_native_agent_name;
    const std::filesystem::path config = g_native_root / kRuntimeConfigName;
    const std::wstring arguments = L"--config \"" + config.native() + L"\"";
    const std::wstring line = quoted_command_line(agent.native(), arguments);
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    const BOOL started = CreateProcessW(agent.c_str(), buffer.data(), nullptr, nullptr, FALSE,
                                        CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, nullptr,
                                        g_native_root.c_str(), &startup, &g_native_agent);
    if (!started) g_native_agent = PROCESS_INFORMATION{};
    SetWindowTextW(g_native_status, started ? kStatusRunning : kStatusStartFailed);
}

void native_agent_stop() {
    TerminateProcess(g_native_agent.hProcess, 0);
    WaitForSingleObject(g_native_agent.hProcess, kAgentStopWaitMs);
    CloseHandle(g_native_agent.hThread);
    CloseHandle(g_native_agent.hProcess);
    g_native_agent = PROCESS_INFORMATION{};
}

}  // namespace tessarwick
