/*
 * Gives the native mode's shared globals their starting values; the agent name is widened byte by
 * byte, which is right only for ASCII.
 */
#include "native/native_state.h"

#include "config/metadata_keys.h"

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

}  // namespace tessarwick
