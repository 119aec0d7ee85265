// Reading another program's windows, for the Windows test helpers: texts,
// classes, its top-level windows and the controls inside a window.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace tw_helpers {

inline std::wstring window_text(HWND window) {
    wchar_t buffer[4096] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000, &length);
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

inline std::wstring class_name(HWND window) {
    wchar_t buffer[256] = {};
    const int length = GetClassNameW(window, buffer, 256);
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

// The visible top-level windows of process `pid`, of `window_class` (any
// class when null).
inline std::vector<HWND> top_windows(DWORD pid, const wchar_t* window_class) {
    struct Find {
        DWORD pid;
        const wchar_t* window_class;
        std::vector<HWND> found;
    } find{pid, window_class, {}};
    EnumWindows(
        [](HWND window, LPARAM context) {
            auto* find = reinterpret_cast<Find*>(context);
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            if (pid == find->pid && IsWindowVisible(window) &&
                (find->window_class == nullptr || class_name(window) == find->window_class)) {
                find->found.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
}

// Every window inside `parent`, at any depth.
inline std::vector<HWND> children(HWND parent) {
    std::vector<HWND> found;
    EnumChildWindows(
        parent,
        [](HWND window, LPARAM context) {
            reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace tw_helpers
