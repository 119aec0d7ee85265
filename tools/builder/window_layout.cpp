/*
** Layout is computed, not drawn in a dialog editor: every position is in
** device-independent units, so the same numbers serve every DPI, and a
** move to a monitor of another DPI only scales them again. The DPI
** functions of Windows 10 are looked up at run time, so the Builder still
** starts (at the screen's DPI) on a system without them.
*/
#include "builder/window_layout.h"

#include "builder/control_ids.h"
#include "builder/controls.h"

#include <commctrl.h>
#include <uxtheme.h>

namespace tessarwick::builder {
namespace {

constexpr wchar_t kPageClass[] = L"TessarwickBuilderPage";
constexpr int kFindingsHeight = 150;
constexpr int kBuildBarHeight = 3 * kRowStep + kGap;

using DpiForWindow = UINT(WINAPI*)(HWND);
using MetricsForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

template <typename Function>
Function user32_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

HBRUSH page_brush() {
    return GetSysColorBrush(IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE);
}

// Pages pass their controls' notifications on to the main window, and
// paint labels and check boxes on the tab's own background.
LRESULT CALLBACK page_procedure(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
        return SendMessageW(GetParent(page), message, wparam, lparam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(page_brush());
    }
    case WM_ERASEBKGND: {
        RECT area;
        GetClientRect(page, &area);
        FillRect(reinterpret_cast<HDC>(wparam), &area, page_brush());
        return 1;
    }
    default:
        return DefWindowProcW(page, message, wparam, lparam);
    }
}

void register_page_class(HINSTANCE instance) {
    WNDCLASSW page_class{};
    page_class.lpfnWndProc = page_procedure;
    page_class.hInstance = instance;
    page_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    page_class.lpszClassName = kPageClass;
    RegisterClassW(&page_class);
}

void create_tabs(BuilderWindow& builder) {
    builder.tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0,
                                   10, 10, builder.window, reinterpret_cast<HMENU>(TWB_TABS), builder.instance, nullptr);
    SendMessageW(builder.tabs, WM_SETFONT, reinterpret_cast<WPARAM>(builder.font), FALSE);
    const Text titles[] = {Text::tab_identity, Text::tab_startup, Text::tab_network, Text::tab_programs, Text::tab_other};
    for (int i = 0; i < static_cast<int>(Page::count); ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(builder.text(titles[i]));
        TabCtrl_InsertItem(builder.tabs, i, &item);
    }
}

void create_pages(BuilderWindow& builder) {
    register_page_class(builder.instance);
    for (int i = 0; i < static_cast<int>(Page::count); ++i) {
        builder.pages[i] = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"", WS_CHILD | (i == 0 ? WS_VISIBLE : 0),
                                           0, 0, 10, 10, builder.window, nullptr, builder.instance, nullptr);
    }
    create_identity_page(builder, builder.page(Page::identity));
    create_startup_page(builder, builder.page(Page::startup));
    create_network_page(builder, builder.page(Page::network));
    create_programs_page(builder, builder.page(Page::programs));
    create_other_page(builder, builder.page(Page::other));
}

void create_build_bar(BuilderWindow& builder) {
    create_field(builder, builder.window, Text::label_stub, TWB_STUB);
    create_button(builder, builder.window, TWB_STUB_BROWSE, Text::button_browse);
    create_field(builder, builder.window, Text::label_output, TWB_OUTPUT);
    create_button(builder, builder.window, TWB_OUTPUT_BROWSE, Text::button_browse);
    create_label(builder, builder.window, Text::app_title, TWB_STATUS);
    SetWindowTextW(control(builder, TWB_STATUS), L"");
    HWND progress = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, builder.window,
                                    reinterpret_cast<HMENU>(TWB_PROGRESS), builder.instance, nullptr);
    SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
    create_button(builder, builder.window, TWB_BUILD, Text::button_build, BS_DEFPUSHBUTTON);
    create_button(builder, builder.window, TWB_CANCEL, Text::button_cancel);
    EnableWindow(control(builder, TWB_CANCEL), FALSE);
}

void layout_pages(BuilderWindow& builder) {
    RECT area;
    GetWindowRect(builder.tabs, &area);
    MapWindowPoints(nullptr, builder.window, reinterpret_cast<POINT*>(&area), 2);
    TabCtrl_AdjustRect(builder.tabs, FALSE, &area);
    for (HWND page : builder.pages) {
        SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    layout_identity_page(builder, builder.page(Page::identity));
    layout_startup_page(builder, builder.page(Page::startup));
    layout_network_page(builder, builder.page(Page::network));
    layout_programs_page(builder, builder.page(Page::programs));
    layout_other_page(builder, builder.page(Page::other));
}

void layout_build_bar(BuilderWindow& builder, int width, int top) {
    const int label_width = 150;
    const int browse_x = width - kGap - kButtonWidth;
    int y = top;
    for (const int id : {TWB_STUB, TWB_OUTPUT}) {
        place(builder, control(builder, id + kLabelOffset), kGap, y, label_width, kRowHeight);
        place(builder, control(builder, id), kGap + label_width, y, browse_x - kGap - (kGap + label_width), kRowHeight);
        place(builder, control(builder, id + 1), browse_x, y, kButtonWidth, kRowHeight);
        y += kRowStep;
    }
    const int build_x = width - kGap - 2 * kButtonWidth - kGap;
    place(builder, control(builder, TWB_STATUS), kGap, y, 260, kRowHeight);
    place(builder, control(builder, TWB_PROGRESS), kGap + 268, y + 4, build_x - kGap - (kGap + 268), kRowHeight - 8);
    place(builder, control(builder, TWB_BUILD), build_x, y, kButtonWidth, kRowHeight);
    place(builder, control(builder, TWB_CANCEL), build_x + kButtonWidth + kGap, y, kButtonWidth, kRowHeight);
}

}  // namespace

UINT window_dpi(HWND window) {
    static const DpiForWindow dpi_for_window = user32_function<DpiForWindow>("GetDpiForWindow");
    if (dpi_for_window != nullptr) return dpi_for_window(window);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

void update_font(BuilderWindow& builder) {
    static const MetricsForDpi metrics_for_dpi = user32_function<MetricsForDpi>("SystemParametersInfoForDpi");
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (metrics_for_dpi != nullptr) {
        metrics_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, builder.dpi);
    } else {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    const HFONT old = builder.font;
    builder.font = CreateFontIndirectW(&metrics.lfMessageFont);
    if (old != nullptr) DeleteObject(old);
}

HWND create_field(BuilderWindow& builder, HWND page, Text label, int id, DWORD style) {
    create_label(builder, page, label, id + kLabelOffset);
    return create_edit(builder, page, id, style);
}

void place_field(BuilderWindow& builder, HWND page, int id, int y, int label_width, int width) {
    const int x = kMargin + label_width + kGap;
    if (width == 0) width = client_dips(builder, page).cx - kMargin - x;
    place(builder, GetDlgItem(page, id + kLabelOffset), kMargin, y, label_width, kRowHeight);
    place(builder, GetDlgItem(page, id), x, y, width, kRowHeight);
}

int place_list(BuilderWindow& builder, HWND page, int list, int top, int bottom_space,
               std::initializer_list<Column> columns, std::initializer_list<int> buttons) {
    const SIZE size = client_dips(builder, page);
    const int buttons_x = size.cx - kMargin - kButtonWidth;
    const int list_top = top + kRowHeight;
    const int list_bottom = size.cy - bottom_space;
    place(builder, GetDlgItem(page, list + kLabelOffset), kMargin, top, buttons_x - kMargin, kRowHeight);
    place(builder, GetDlgItem(page, list), kMargin, list_top, buttons_x - kGap - kMargin, list_bottom - list_top);
    scale_columns(builder, GetDlgItem(page, list), columns);
    int y = list_top;
    for (const int id : buttons) {
        place(builder, GetDlgItem(page, id), buttons_x, y, kButtonWidth, kRowHeight);
        y += kRowStep;
    }
    return list_bottom;
}

void enable_for_selection(BuilderWindow& builder, int list, std::initializer_list<int> buttons) {
    const bool selected = selected_row(control(builder, list)) >= 0;
    for (const int id : buttons) EnableWindow(control(builder, id), selected);
}

SIZE client_dips(const BuilderWindow& builder, HWND window) {
    RECT area;
    GetClientRect(window, &area);
    return {MulDiv(area.right, 96, static_cast<int>(builder.dpi)), MulDiv(area.bottom, 96, static_cast<int>(builder.dpi))};
}

void create_frame(BuilderWindow& builder) {
    create_tabs(builder);
    create_pages(builder);
    create_findings_panel(builder);
    create_build_bar(builder);
}

void layout_window(BuilderWindow& builder) {
    const SIZE size = client_dips(builder, builder.window);
    const int tabs_height = size.cy - kGap - kFindingsHeight - kBuildBarHeight;
    place(builder, builder.tabs, kGap, kGap, size.cx - 2 * kGap, tabs_height);
    layout_pages(builder);
    layout_findings_panel(builder, kGap + tabs_height + kGap, size.cx, kFindingsHeight);
    layout_build_bar(builder, size.cx, size.cy - kBuildBarHeight + kGap / 2);
}

void change_dpi(BuilderWindow& builder, UINT dpi, const RECT& suggested) {
    builder.dpi = dpi;
    update_font(builder);
    EnumChildWindows(
        builder.window,
        [](HWND child, LPARAM font) {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(builder.font));
    SetWindowPos(builder.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layout_window(builder);
    builder.icon_previewed.clear();  // the preview is made again at the new size
    form_changed(builder);
}

SIZE minimum_window_size(const BuilderWindow& builder) {
    return {scale(builder, 760), scale(builder, 680)};
}

}  // namespace tessarwick::builder
