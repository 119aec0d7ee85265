#include "native/native_state.h"

namespace tessarwick {

std::filesystem::path g_native_root;
std::wstring g_native_agent_name = L"tessarwick-agent.exe";
bool g_native_cleanup = false;
PROCESS_INFORMATION g_native_agent{};
HWND g_native_toggle = nullptr;
HWND g_native_status = nullptr;

}  // namespace tessarwick
