/*
** The native agent runs without a console window, in its own process
** group, with the workspace as working directory.
*/
#include "native/native_agent.h"

#include "config/metadata_keys.h"
#include "process/agent_process.h"
#include "process/handle_owners.h"

#include <string_view>

namespace tessarwick {
namespace {

std::wstring widen_ascii(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

}  // namespace

std::filesystem::path g_native_root;
std::wstring g_native_agent_name = widen_ascii(kDefaultAgentName);
bool g_native_cleanup = false;
PROCESS_INFORMATION g_native_agent{};
HWND g_native_toggle = nullptr;
HWND g_native_status = nullptr;

void native_agent_start() {
    if (g_native_agent.hProcess != nullptr) return;

    // By the invariant of g_native_agent the record is all zero here.
    const AgentStart how{CREATE_NO_WINDOW | CREATE_NEW_PROCESS_GROUP, g_native_root, false, false};
    const bool started = start_agent(g_native_root / g_native_agent_name, g_native_root, how, g_native_agent);
    SetWindowTextW(g_native_status, started ? kStatusRunning : kStatusStartFailed);
}

void native_agent_stop() {
    stop_agent(g_native_agent.hProcess);
    ProcessHandles(g_native_agent).reset();  // thread, then process
    g_native_agent = PROCESS_INFORMATION{};
}

}  // namespace tessarwick
