/*
** One tool per button, found by its id wherever it sits; the tooltip
** follows the mouse over it by subclassing (TTF_SUBCLASS).
*/
#include "builder/tooltips.h"

#include "builder/control_ids.h"

#include <commctrl.h>

#include <utility>

namespace tessarwick::builder {
namespace {

// Pairs six buttons with their tip texts and registers each pair with one shared tooltip control,
// which then works by itself, so its handle is not kept. The buttons must exist beforehand, as
// their handles are looked up during registration.
constexpr std::pair<int, Text> kTips[] = {
    {TWB_ICON_CHOOSE, Text::tip_icon_choose},     {TWB_ICON_USE_STUB, Text::tip_icon_use_stub},
    {TWB_STUB_BROWSE, Text::tip_stub_browse},     {TWB_OUTPUT_BROWSE, Text::tip_output_browse},
    {TWB_BUILD, Text::tip_build},                 {TWB_CANCEL, Text::tip_cancel},
};

}  // namespace

void create_tooltips(BuilderWindow& builder) {
    HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, builder.window, nullptr,
                                builder.instance, nullptr);
    // Without a maximum width a tip stays on one line; the 400 is in pixels.
    SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, 400);
    for (const auto& [id, text] : kTips) {
        HWND button = control(builder, id);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        // The parent may be a page or the main window. TTF_IDISHWND makes uId the button's handle,
        // not a number for a rectangle.
        tool.hwnd = GetParent(button);
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(builder.text(text));
        SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

}  // namespace tessarwick::builder
