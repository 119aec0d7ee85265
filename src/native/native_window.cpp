/*
** The agent starts while the window handles WM_CREATE, so it is running
** (or its failure is shown) before the window is first painted. Closing
** the window always stops the agent before the workspace may be removed.
*/
#include "native/native_window.h"

#include "native/native_agent.h"
#include "native/native_settings.h"
#include "package/wide_text.h"
#include "process/handle_owners.h"

#include <system_error>

namespace tessarwick {
namespace {

constexpr const wchar_t* kClassName = L"TessarwickNativeClient";
constexpr int kToggleId = 2001;
constexpr int kStatusId = 2002;
constexpr const wchar_t* kButtonStart = L"启动代理";
constexpr const wchar_t* kButtonStop = L"停止代理";

struct Control {
    const wchar_t* window_class;
    const wchar_t* text;
    DWORD extra_style;
    int x, y, width, height;
    int id;
};

// Labels that never change carry id 0; create_controls keeps handles only for the two named ids.
constexpr Control kControls[] = {
    {L"STATIC", L"Tessarwick C++ 客户端", 0, 28, 24, 500, 38, 0},
    {L"STATIC", L"本地 TCP / UDP 线路代理", 0, 30, 69, 500, 26, 0},
    {L"STATIC", kStatusStopped, 0, 30, 124, 520, 32, kStatusId},
    {L"BUTTON", kButtonStart, WS_TABSTOP, 30, 180, 130, 38, kToggleId},
    {L"STATIC", L"关闭此窗口会停止本地代理。", 0, 30, 244, 480, 24, 0},
};

// Tests the held handle, not the process: an agent that exited by itself still counts as running,
// so the next click stops it rather than starting another.
bool agent_running() {
    return static_cast<bool>(g_native_agent);
}

void create_controls(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const Control& control : kControls) {
        // For a child window the menu argument carries the control's id, which Windows hands back
        // in the low word of WM_COMMAND's wparam.
        const HWND handle = CreateWindowExW(0, control.window_class, control.text,
                                            WS_CHILD | WS_VISIBLE | control.extra_style, control.x, control.y,
                                            control.width, control.height, window,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance,
                                            nullptr);
        if (control.id == kStatusId) g_native_status = handle;
        if (control.id == kToggleId) g_native_toggle = handle;
    }
}

void show_stopped() {
    if (g_native_status != nullptr) SetWindowTextW(g_native_status, kStatusStopped);
}

// A failed start leaves the button on its start text, so the next click tries again;
// native_agent_start has already written the status line.
void toggle_agent() {
    if (agent_running()) {
        native_agent_stop();
        show_stopped();
        SetWindowTextW(g_native_toggle, kButtonStart);
        return;
    }
    native_agent_start();
    if (agent_running()) SetWindowTextW(g_native_toggle, kButtonStop);
}

// The agent goes first because Windows does not delete an executable that is still running. Errors
// of the removal are dropped, so leftover files do not keep the window from being destroyed.
void close_window(HWND window) {
    if (agent_running()) native_agent_stop();
    show_stopped();
    if (g_native_cleanup) {
        std::error_code ignored;
        std::filesystem::remove_all(g_native_root, ignored);
    }
    DestroyWindow(window);
}

}  // namespace

LRESULT CALLBACK native_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        // The controls must exist before the start, which writes its outcome to the status line.
        create_controls(window);
        native_agent_start();
        if (agent_running()) SetWindowTextW(g_native_toggle, kButtonStop);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) != kToggleId) break;
        toggle_agent();
        return 0;
    case WM_CLOSE:
        // DefWindowProcW would destroy the window at once; close_window does so after its own
        // steps, and that brings WM_DESTROY and the end of the message loop.
        close_window(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

int run_native_client(const std::filesystem::path& root, const Metadata& metadata) {
    const NativeSettings settings = read_native_settings(metadata);
    // Set before CreateWindowExW, which sends WM_CREATE before it returns: the handler there
    // already starts the agent from these values.
    g_native_root = root;
    g_native_agent_name = utf8_to_wide(settings.agent_name);
    g_native_cleanup = settings.cleanup;

    // The brush lives until the message loop has ended, or until the window
    // has failed to appear.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const GdiObject<HBRUSH> background(CreateSolidBrush(RGB(245, 247, 251)));
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = native_window_proc;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = background.get();
    window_class.lpszClassName = kClassName;
    RegisterClassW(&window_class);

    const std::wstring title = utf8_to_wide(settings.title);
    const HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 600, 350, nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);

    MSG message{};
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; testing for more than zero ends the
    // loop on both, where a plain truth test would go on after -1.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace tessarwick
