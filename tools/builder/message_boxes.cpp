/*
** Every box is owned by the Builder's window and titled with its name.
** The question about saving is a system message box whose Yes and No are
** renamed as it comes up, so it looks, sounds and works like every other
** box; they are widened when their new names need it.
*/
#include "builder/message_boxes.h"

#include "builder/controls.h"
#include "platform/failure.h"

#include <algorithm>

namespace tessarwick::builder {
namespace {

// The names the next box's Yes and No take, for the hook on this thread.
thread_local const BuilderWindow* renaming = nullptr;

int text_width(HWND button, const wchar_t* text) {
    RECT area{};
    const WindowDC context(button);
    const SelectedObject font(context.get(), reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    DrawTextW(context.get(), text, -1, &area, DT_CALCRECT | DT_SINGLELINE | DT_HIDEPREFIX);
    return area.right;
}

// Each button as wide as the widest name needs, the row at the right; the
// box grows when the row would not fit.
void widen_buttons(HWND box) {
    const int ids[] = {IDYES, IDNO, IDCANCEL};
    HWND buttons[3];
    RECT areas[3];
    int needed = 0;
    for (int i = 0; i < 3; ++i) {
        buttons[i] = GetDlgItem(box, ids[i]);
        GetWindowRect(buttons[i], &areas[i]);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&areas[i]), 2);
        wchar_t text[64] = {};
        GetWindowTextW(buttons[i], text, 64);
        needed = std::max<int>(needed, text_width(buttons[i], text) + (areas[i].bottom - areas[i].top));
    }
    if (needed <= areas[0].right - areas[0].left) return;
    RECT client{};
    GetClientRect(box, &client);
    const int gap = areas[1].left - areas[0].right, margin = client.right - areas[2].right;
    const int row = 3 * needed + 2 * gap;
    const int grow = std::max<int>(0, row + 2 * margin - client.right);
    if (grow > 0) {
        RECT frame{};
        GetWindowRect(box, &frame);
        SetWindowPos(box, nullptr, frame.left - grow / 2, frame.top, frame.right - frame.left + grow,
                     frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int left = client.right + grow - margin - row;
    for (int i = 0; i < 3; ++i) {
        SetWindowPos(buttons[i], nullptr, left + i * (needed + gap), areas[i].top, needed,
                     areas[i].bottom - areas[i].top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT CALLBACK rename_buttons(int code, WPARAM wparam, LPARAM lparam) {
    HWND box = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_ACTIVATE && renaming != nullptr && GetDlgItem(box, IDYES) != nullptr) {
        SetDlgItemTextW(box, IDYES, renaming->text(Text::button_save));
        SetDlgItemTextW(box, IDNO, renaming->text(Text::button_dont_save));
        widen_buttons(box);
        renaming = nullptr;
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

void show_failure(BuilderWindow& builder, Text pattern, const platform::Message& reason) {
    show_message(builder, platform::fill(builder.text(pattern), {utf8_to_wide(reason.text(builder.language))}), MB_ICONERROR);
}

void show_failure(BuilderWindow& builder, Text pattern, const std::exception& failure) {
    show_failure(builder, pattern, platform::failure_message(failure));
}

void show_message(BuilderWindow& builder, const std::wstring& text, UINT icon) {
    MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), MB_OK | icon);
}

int ask(BuilderWindow& builder, const std::wstring& text, UINT buttons) {
    return MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), buttons | MB_ICONQUESTION);
}

int ask_to_save(BuilderWindow& builder, const std::wstring& text) {
    renaming = &builder;
    HHOOK hook = SetWindowsHookExW(WH_CBT, rename_buttons, nullptr, GetCurrentThreadId());
    const int answer = ask(builder, text, MB_YESNOCANCEL | MB_DEFBUTTON1);
    UnhookWindowsHookEx(hook);
    renaming = nullptr;
    return answer;
}

}  // namespace tessarwick::builder
