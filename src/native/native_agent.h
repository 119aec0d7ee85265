/*
** Starting and stopping the proxy agent of the native window.
*/
#pragma once

namespace tessarwick {

inline constexpr const wchar_t* kStatusStopped = L"已停止";
inline constexpr const wchar_t* kStatusRunning = L"代理运行中";
inline constexpr const wchar_t* kStatusStartFailed = L"启动失败，请检查线路配置和端口";

// Starts the agent from g_native_root with --config, unless one runs. A
// failure shows only in the status line; nothing is thrown.
void native_agent_start();

// Terminates the agent, waits at most 2000 ms, closes its handles and clears
// g_native_agent. Never fails.
void native_agent_stop();

}  // namespace tessarwick
