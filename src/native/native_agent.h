/*
** The native mode's process-wide state and the proxy agent its window
** starts and stops.
**
** The g_native_ globals are set once when the window opens and written
** only on the launcher's single thread. Whether the agent is running is
** known only from g_native_agent: nothing watches the process itself.
*/
#pragma once

#include "process/handle_owners.h"

#include <filesystem>
#include <string>

#include <windows.h>

namespace tessarwick {

extern std::filesystem::path g_native_root;
extern std::wstring g_native_agent_name;  // the metadata's, set when the window opens
extern bool g_native_cleanup;
// Holds a process exactly while a started agent has not been stopped.
extern ProcessHandles g_native_agent;
extern HWND g_native_toggle;
extern HWND g_native_status;

inline constexpr const wchar_t* kStatusStopped = L"已停止";
inline constexpr const wchar_t* kStatusRunning = L"代理运行中";
inline constexpr const wchar_t* kStatusStartFailed = L"启动失败，请检查线路配置和端口";

// Starts the agent from g_native_root with --config, unless one runs. A
// failure shows only in the status line; nothing is thrown.
void native_agent_start();

// Terminates the agent, waits at most 2000 ms and closes its handles,
// leaving g_native_agent empty. Never fails.
void native_agent_stop();

}  // namespace tessarwick
