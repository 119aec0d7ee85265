/*
** The native agent runs without a console window, in its own process
** group, with the workspace as working directory.
*/
#include "native/native_agent.h"

#include "process/agent_process.h"

namespace tessarwick {

std::filesystem::path g_native_root;
std::wstring g_native_agent_name;
bool g_native_cleanup = false;
ProcessHandles g_native_agent;
HWND g_native_toggle = nullptr;
HWND g_native_status = nullptr;

void native_agent_start() {
    if (g_native_agent) return;
    g_native_agent = start_agent(g_native_root / g_native_agent_name, g_native_root,
                                 CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, g_native_root);
    SetWindowTextW(g_native_status, g_native_agent ? kStatusRunning : kStatusStartFailed);
}

void native_agent_stop() {
    stop_agent(g_native_agent.process());
    g_native_agent.reset();  // thread, then process
}

}  // namespace tessarwick
