/*
** Layout is computed, not drawn in a dialog editor: every position is in
** device-independent units, so the same numbers serve every DPI, and a
** move to a monitor of another DPI only scales them again. The DPI
** functions of Windows 10 are looked up at run time, so the Builder still
** starts (at the screen's DPI) on a system without them.
**
** The pages lie above the tab control in the Z order, and the tab control
** clips its siblings: otherwise it paints its pane over the page after a
** resize. In the tab order that puts the tab control after the build bar,
** which in a cycle is where it belongs: before the page.
*/
#include "builder/window_layout.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/findings_panel.h"
#include "builder/pages.h"
#include "process/handle_owners.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>

namespace tessarwick::builder {
namespace {

constexpr wchar_t kPageClass[] = L"TessarwickBuilderPage";
constexpr int kBuildBarHeight = 3 * kRowStep + kGap;
constexpr int kLabelPadding = 6;
// The smallest client area: room for the findings panel, the build bar
// and a page of three rows, which scrolls; at 150 % the window fits the
// work area of a 1366x768 screen.
constexpr int kMinimumClientWidth = 720;
constexpr int kMinimumPageHeight = 110;
constexpr int kTabHeaderHeight = 32;

using DpiForWindow = UINT(WINAPI*)(HWND);
using MetricsForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);
using AdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

template <typename Function>
Function user32_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

HBRUSH page_brush() {
    return GetSysColorBrush(IsAppThemed() ? COLOR_WINDOW : COLOR_BTNFACE);
}

bool is_edit(HWND control) {
    wchar_t name[16] = {};
    GetClassNameW(control, name, 16);
    return _wcsicmp(name, L"Edit") == 0;
}

// Pages pass their controls' notifications and their scroll bar on to the
// main window, and paint labels and check boxes on the tab's own
// background (read-only fields keep the system's look).
LRESULT CALLBACK page_procedure(HWND page, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
        return SendMessageW(GetParent(page), message, wparam, lparam);
    case WM_VSCROLL: return SendMessageW(GetParent(page), message, wparam, reinterpret_cast<LPARAM>(page));
    case WM_CTLCOLORSTATIC:
        // A read-only field looks read-only, as the system paints it, not like the page.
        if (is_edit(reinterpret_cast<HWND>(lparam))) return DefWindowProcW(page, message, wparam, lparam);
        [[fallthrough]];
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
    SendMessageW(builder.tabs, WM_SETFONT, reinterpret_cast<WPARAM>(builder.font.get()), FALSE);
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(builder.text(kPages[i]->title));
        TabCtrl_InsertItem(builder.tabs, i, &item);
    }
}

void create_pages(BuilderWindow& builder) {
    register_page_class(builder.instance);
    for (int i = 0; i < kPageCount; ++i) {
        builder.pages[i] = CreateWindowExW(WS_EX_CONTROLPARENT, kPageClass, L"",
                                           WS_CHILD | WS_CLIPCHILDREN | (i == 0 ? WS_VISIBLE : 0), 0, 0, 10, 10,
                                           builder.window, nullptr, builder.instance, nullptr);
        kPages[i]->create(builder, builder.pages[i]);
    }
}

void create_build_bar(BuilderWindow& builder) {
    create_field(builder, builder.window, Text::label_stub, TWB_STUB);
    create_button(builder, builder.window, TWB_STUB_BROWSE, Text::button_browse_stub);
    create_field(builder, builder.window, Text::label_output, TWB_OUTPUT);
    create_button(builder, builder.window, TWB_OUTPUT_BROWSE, Text::button_browse_output);
    create_label(builder, builder.window, Text::app_title, TWB_STATUS);
    SetWindowTextW(control(builder, TWB_STATUS), L"");
    HWND progress = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, builder.window,
                                    reinterpret_cast<HMENU>(TWB_PROGRESS), builder.instance, nullptr);
    SendMessageW(progress, PBM_SETRANGE32, 0, 1000);
    create_button(builder, builder.window, TWB_BUILD, Text::button_build);
    create_button(builder, builder.window, TWB_CANCEL, Text::button_cancel);
    EnableWindow(control(builder, TWB_CANCEL), FALSE);
}

int page_index(const BuilderWindow& builder, HWND page) {
    return static_cast<int>(std::find(builder.pages, builder.pages + kPageCount, page) - builder.pages);
}

// Places the page's controls for its scroll position, and shows a scroll
// bar while the page is smaller than they need.
void layout_page(BuilderWindow& builder, int index) {
    HWND page = builder.pages[index];
    int& scrolled = builder.scrolled[index];
    for (int pass = 0; pass < 3; ++pass) {
        const SIZE size = client_dips(builder, page);
        const int needed = kPages[index]->layout({builder, page, static_cast<int>(size.cx), static_cast<int>(size.cy)});
        const bool scrolls = needed > size.cy;
        const bool has_bar = (GetWindowLongPtrW(page, GWL_STYLE) & WS_VSCROLL) != 0;
        const int limit = std::max(0, needed - static_cast<int>(size.cy));
        if (scrolls != has_bar) {
            ShowScrollBar(page, SB_VERT, scrolls);  // the page's width changes: place again
            continue;
        }
        if (scrolled > limit) {
            scrolled = limit;
            continue;
        }
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = needed - 1;
        info.nPage = static_cast<UINT>(size.cy);
        info.nPos = scrolled;
        if (scrolls) SetScrollInfo(page, SB_VERT, &info, TRUE);
        break;
    }
}

// Places the page's controls for its new scroll position, and paints it
// whole again: moved, a combo box leaves pieces of itself where it was
// (under Wine), which no control moved there paints over.
void scroll_to(BuilderWindow& builder, int index) {
    layout_page(builder, index);
    RedrawWindow(builder.pages[index], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void layout_pages(BuilderWindow& builder) {
    RECT area;
    GetWindowRect(builder.tabs, &area);
    MapWindowPoints(nullptr, builder.window, reinterpret_cast<POINT*>(&area), 2);
    TabCtrl_AdjustRect(builder.tabs, FALSE, &area);
    for (int i = 0; i < kPageCount; ++i) {
        SetWindowPos(builder.pages[i], nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        layout_page(builder, i);
    }
}

void layout_build_bar(BuilderWindow& builder, int width, int top) {
    const int label_width = builder.label_width;
    const int browse_x = width - kGap - kButtonWidth;
    int y = top;
    for (const int id : {TWB_STUB, TWB_OUTPUT}) {
        place(builder, control(builder, TWB_LABEL(id)), kGap, y, label_width, kRowHeight);
        place(builder, control(builder, id), kGap + label_width, y, browse_x - kGap - (kGap + label_width), kRowHeight);
        place(builder, control(builder, id + 1), browse_x, y, kButtonWidth, kRowHeight);
        y += kRowStep;
    }
    const int build_x = width - kGap - 2 * kButtonWidth - kGap;
    const int status_width = std::min(260, build_x / 2);
    place(builder, control(builder, TWB_STATUS), kGap, y, status_width, kRowHeight);
    place(builder, control(builder, TWB_PROGRESS), 2 * kGap + status_width, y + 4,
          build_x - kGap - (2 * kGap + status_width), kRowHeight - 8);
    place(builder, control(builder, TWB_BUILD), build_x, y, kButtonWidth, kRowHeight);
    place(builder, control(builder, TWB_CANCEL), build_x + kButtonWidth + kGap, y, kButtonWidth, kRowHeight);
}

// The label column as wide as its widest label in the window's font.
int measure_label_column(const BuilderWindow& builder) {
    const WindowDC dc(builder.window);
    const SelectedObject font(dc.get(), builder.font.get());
    int widest = 0;
    for (const Text label : builder.column_labels) {
        RECT area{};
        DrawTextW(dc.get(), builder.text(label), -1, &area, DT_CALCRECT | DT_SINGLELINE);
        widest = std::max(widest, static_cast<int>(area.right - area.left));
    }
    return MulDiv(widest, 96, static_cast<int>(builder.dpi)) + kLabelPadding;
}

}  // namespace

void PageLayout::place(int id, int x, int y, int width, int height) const {
    tessarwick::builder::place(builder, item(id), x, y - builder.scrolled[page_index(builder, page)], width, height);
}

int PageLayout::field_x() const {
    return kMargin + builder.label_width + kGap;
}

void PageLayout::field(int id, int y, int width) const {
    const int x = field_x();
    place(TWB_LABEL(id), kMargin, y, builder.label_width, kRowHeight);
    place(id, x, y, width == 0 ? this->width - kMargin - x : width, kRowHeight);
}

UINT window_dpi(HWND window) {
    static const DpiForWindow dpi_for_window = user32_function<DpiForWindow>("GetDpiForWindow");
    if (dpi_for_window != nullptr) return dpi_for_window(window);
    return static_cast<UINT>(GetDeviceCaps(WindowDC(nullptr).get(), LOGPIXELSX));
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
    builder.font.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    builder.label_width = measure_label_column(builder);
}

HWND create_column_label(BuilderWindow& builder, HWND page, Text label, int id) {
    builder.column_labels.push_back(label);
    return create_label(builder, page, label, id);
}

HWND create_field(BuilderWindow& builder, HWND page, Text label, int id, DWORD style) {
    create_column_label(builder, page, label, TWB_LABEL(id));
    return create_edit(builder, page, id, style);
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
    SetWindowPos(builder.tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    builder.label_width = measure_label_column(builder);
}

void layout_window(BuilderWindow& builder) {
    const SIZE size = client_dips(builder, builder.window);
    const int tabs_height = size.cy - kGap - kFindingsHeight - kBuildBarHeight;
    place(builder, builder.tabs, kGap, kGap, size.cx - 2 * kGap, tabs_height);
    layout_pages(builder);
    layout_findings_panel(builder, kGap + tabs_height + kGap, size.cx, kFindingsHeight);
    layout_build_bar(builder, size.cx, size.cy - kBuildBarHeight + kGap / 2);
    // Controls moved inside a window that clips its children are not all
    // painted again by themselves (Wine leaves labels blank).
    RedrawWindow(builder.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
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
        reinterpret_cast<LPARAM>(builder.font.get()));
    SetWindowPos(builder.window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    layout_window(builder);
    builder.icon_previewed.clear();  // the preview is made again at the new size
    form_changed(builder);
}

SIZE minimum_window_size(const BuilderWindow& builder) {
    static const AdjustForDpi adjust_for_dpi = user32_function<AdjustForDpi>("AdjustWindowRectExForDpi");
    const int height = kGap + kTabHeaderHeight + kMinimumPageHeight + kGap + kFindingsHeight + kBuildBarHeight;
    RECT area{0, 0, scale(builder, kMinimumClientWidth), scale(builder, height)};
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(builder.window, GWL_STYLE));
    const DWORD extended = static_cast<DWORD>(GetWindowLongPtrW(builder.window, GWL_EXSTYLE));
    if (adjust_for_dpi != nullptr) {
        adjust_for_dpi(&area, style, TRUE, extended, builder.dpi);
    } else {
        AdjustWindowRectEx(&area, style, TRUE, extended);
    }
    return {area.right - area.left, area.bottom - area.top};
}

void scroll_page(BuilderWindow& builder, HWND page, int code) {
    const int index = page_index(builder, page);
    if (index >= kPageCount) return;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(page, SB_VERT, &info);
    int& scrolled = builder.scrolled[index];
    const int page_size = static_cast<int>(info.nPage);
    switch (code) {
    case SB_LINEUP: scrolled -= kRowStep; break;
    case SB_LINEDOWN: scrolled += kRowStep; break;
    case SB_PAGEUP: scrolled -= std::max(kRowStep, page_size - kRowStep); break;
    case SB_PAGEDOWN: scrolled += std::max(kRowStep, page_size - kRowStep); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: scrolled = info.nTrackPos; break;
    case SB_TOP: scrolled = 0; break;
    case SB_BOTTOM: scrolled = info.nMax; break;
    default: return;
    }
    scrolled = std::max(0, scrolled);
    scroll_to(builder, index);
}

void scroll_into_view(BuilderWindow& builder, HWND control) {
    HWND page = GetParent(control);
    const int index = page_index(builder, page);
    if (index >= kPageCount || (GetWindowLongPtrW(page, GWL_STYLE) & WS_VSCROLL) == 0) return;
    RECT area;
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&area), 2);
    const int top = MulDiv(area.top, 96, static_cast<int>(builder.dpi));
    const int bottom = MulDiv(area.bottom, 96, static_cast<int>(builder.dpi));
    const int height = client_dips(builder, page).cy;
    int& scrolled = builder.scrolled[index];
    if (top < 0) {
        scrolled = std::max(0, scrolled + top - kMargin);
    } else if (bottom > height) {
        scrolled += std::min(top - kMargin, bottom - height + kMargin);
    } else {
        return;
    }
    scroll_to(builder, index);
}

}  // namespace tessarwick::builder
