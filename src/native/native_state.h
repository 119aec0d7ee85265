/*
** Process-wide state of the native client mode: the one agent the window
** controls and the controls that report it. Written only on the launcher's
** single thread.
*/
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

namespace tessarwick {

extern std::filesystem::path g_native_root;
extern std::wstring g_native_agent_name;
extern bool g_native_cleanup;
// hProcess is non-null exactly while a started agent has not been stopped.
extern PROCESS_INFORMATION g_native_agent;
extern HWND g_native_toggle;
extern HWND g_native_status;

}  // namespace tessarwick
