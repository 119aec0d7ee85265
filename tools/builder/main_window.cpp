/*
** The main window's procedure: the menu and keyboard commands, opening
** and saving, starting and ending a build, and keeping every control in
** step with the form after each edit.
**
** The window is no dialog, but it is worked like one (IsDialogMessage in
** the message loop), so it answers what a dialog's procedure would: a
** label's mnemonic moves the focus with WM_NEXTDLGCTL, Enter comes as
** IDOK (it presses a focused button, and nothing else: no field builds),
** and the focus goes back to the control in use when the window is
** activated again.
*/
#include "builder/main_window.h"

#include "builder/build_commands.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/document_commands.h"
#include "builder/field_bindings.h"
#include "builder/file_dialogs.h"
#include "builder/findings_panel.h"
#include "builder/message_boxes.h"
#include "builder/pages.h"
#include "builder/tooltips.h"
#include "builder/window_layout.h"
#include "tessarwick_version.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <stdexcept>

namespace tessarwick::builder {
namespace {

constexpr wchar_t kWindowClass[] = L"TessarwickBuilder";
constexpr int kInitialWidth = 860;
constexpr int kInitialHeight = 760;
// A metadata file longer than this is checked after a pause in typing, not
// on every keystroke: checks of 30,000 lines take longer than a keystroke may.
constexpr std::size_t kCheckedAtOnce = 2000;
constexpr UINT_PTR kChecksTimer = 1;
constexpr UINT kChecksPauseMs = 300;
// Posted when the window is activated from another program: the question about files another
// program changed comes once the activation is done.
constexpr UINT kLookAtDisk = WM_APP + 3;

// The folder of the Builder's own file: the archive's top folder.
std::filesystem::path program_folder() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
}

// The stub last built with, while it is there; else the one beside the Builder.
std::filesystem::path default_stub(const Settings& settings) {
    std::error_code error;
    if (!settings.stub.empty() && std::filesystem::is_regular_file(settings.stub, error)) return settings.stub;
    return program_folder() / L"Tessarwick.Launcher.exe";
}

bool usable(HWND control) {
    return control != nullptr && IsWindow(control) && IsWindowVisible(control) && IsWindowEnabled(control);
}

// The first control of the page, or the tab strip when it has none.
HWND first_control(const BuilderWindow& builder, Page page) {
    HWND first = GetNextDlgTabItem(builder.page(page), nullptr, FALSE);
    return usable(first) ? first : builder.tabs;
}

void step_page(BuilderWindow& builder, int step) {
    const int index = (static_cast<int>(current_page(builder)) + step + kPageCount) % kPageCount;
    select_page(builder, static_cast<Page>(index), GetFocus() != builder.tabs);
}

// A field's edit leaves the other keys as they were: their page, as long
// as the file, is not shown again.
void show_form(BuilderWindow& builder, bool other_keys) {
    const FillingControls filling(builder);
    for (const PageOperations* page : kPages) {
        if (other_keys || page->page != Page::other) page->show(builder);
    }
    set_text(control(builder, TWB_STUB), builder.form.stub.wstring());
    set_text(control(builder, TWB_OUTPUT), builder.form.output.wstring());
    set_cue(control(builder, TWB_OUTPUT), form::suggested_output(builder.form, builder.metadata).wstring());
}

void check_form(BuilderWindow& builder) {
    KillTimer(builder.window, kChecksTimer);
    builder.checks_due = false;
    builder.findings = form::form_findings(builder.form);
    show_findings(builder);
    enable_build(builder);
}

// A long file is checked once typing pauses: each edit starts the pause again.
void check_after_edit(BuilderWindow& builder) {
    show_title(builder);
    if (builder.form.metadata.lines.size() <= kCheckedAtOnce) {
        check_form(builder);
        return;
    }
    builder.checks_due = true;
    SetTimer(builder.window, kChecksTimer, kChecksPauseMs, nullptr);
    enable_build(builder);
}

void remember_placement(BuilderWindow& builder) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(builder.window, &placement)) return;
    builder.settings.placement = placement;
    builder.settings.placement_dpi = builder.dpi;
    save_settings(builder.settings);
}

// A build still running stops; one whose client is written stops checking it.
void close_window(BuilderWindow& builder) {
    if (!may_discard(builder)) return;
    end_build_for_close(builder);
    remember_placement(builder);
    DestroyWindow(builder.window);
}

bool over_page(const BuilderWindow& builder, Page page, POINT point) {
    HWND shown = builder.page(page);
    if (!IsWindowVisible(shown)) return false;
    RECT area;
    GetWindowRect(shown, &area);
    ClientToScreen(builder.window, &point);
    return PtInRect(&area, point) != FALSE;
}

// Files dropped on the Programs page are programs; one file dropped
// elsewhere is opened (a client or a metadata file), several are
// programs. A project, never a program, opens wherever it is dropped.
void dropped_files(BuilderWindow& builder, HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(path);
    }
    POINT point{};
    DragQueryPoint(drop, &point);
    DragFinish(drop);
    const bool opened =
        paths.size() == 1 && (file_kind(paths.front()) == FileKind::project ||
                              (!over_page(builder, Page::programs, point) &&
                               (!is_client_path(paths.front()) || form::is_client_file(paths.front()))));
    if (opened) {
        if (may_discard(builder)) open_file(builder, paths.front(), file_kind(paths.front()));
        return;
    }
    select_page(builder, Page::programs, true);
    add_program_files(builder, paths);
}

void path_edited(BuilderWindow& builder, int id) {
    const std::filesystem::path path = window_text(control(builder, id));
    (id == TWB_STUB ? builder.form.stub : builder.form.output) = path;
    form_changed(builder);
}

void browse_stub(BuilderWindow& builder) {
    const std::vector<std::wstring> paths =
        open_file_dialog(builder, Folder::stub, Text::title_choose_stub, {{Text::filter_programs, L"*.exe"}}, false);
    if (!paths.empty()) SetWindowTextW(control(builder, TWB_STUB), paths.front().c_str());
}

// The archive puts docs/builder.md beside the Builder. A system that opens
// no .md file shows it in Notepad.
void open_documentation(BuilderWindow& builder) {
    const std::filesystem::path page = program_folder() / L"docs" / L"builder.md";
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        show_message(builder, platform::fill(builder.text(Text::help_missing), {page.wstring()}), MB_ICONINFORMATION);
        return;
    }
    const auto opened = [](HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > 32; };
    if (opened(ShellExecuteW(builder.window, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL))) return;
    ShellExecuteW(builder.window, L"open", L"notepad.exe", (L"\"" + page.wstring() + L"\"").c_str(), nullptr,
                  SW_SHOWNORMAL);
}

// Enter: a focused button is pressed; in a field, Enter does nothing.
void enter_pressed() {
    HWND focus = GetFocus();
    if (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
        SendMessageW(focus, BM_CLICK, 0, 0);
    }
}

bool frame_command(BuilderWindow& builder, int id, int code) {
    if ((id == TWB_STUB || id == TWB_OUTPUT) && code == EN_CHANGE) {
        if (!builder.filling) path_edited(builder, id);
        return true;
    }
    if (document_command(builder, id) || build_bar_command(builder, id)) return true;
    switch (id) {
    case IDOK: enter_pressed(); return true;
    case TWB_CMD_EXIT: close_window(builder); return true;
    case TWB_STUB_BROWSE: browse_stub(builder); return true;
    case TWB_CMD_NEXT_TAB: step_page(builder, +1); return true;
    case TWB_CMD_PREVIOUS_TAB: step_page(builder, -1); return true;
    case TWB_CMD_HELP: open_documentation(builder); return true;
    case TWB_CMD_ABOUT:
        show_message(builder, platform::fill(builder.text(Text::about_text), {utf8_to_wide(TW_VERSION)}), MB_ICONINFORMATION);
        return true;
    default: return false;
    }
}

void command(BuilderWindow& builder, int id, int code) {
    if (frame_command(builder, id, code)) return;
    for (const PageOperations* page : kPages) {
        if (page->command(builder, id, code)) return;
    }
}

void notify(BuilderWindow& builder, const NMHDR& header) {
    if (header.hwndFrom == builder.tabs && header.code == TCN_SELCHANGE) {
        select_page(builder, static_cast<Page>(TabCtrl_GetCurSel(builder.tabs)), false);
        return;
    }
    if (findings_notify(builder, header)) return;
    for (const PageOperations* page : kPages) {
        if (page->notify != nullptr && page->notify(builder, header)) return;
    }
}

// A label's mnemonic comes as a request to focus the label, then the next
// control: the label's field.
void next_control(BuilderWindow& builder, WPARAM target, LPARAM is_handle) {
    HWND next = is_handle ? reinterpret_cast<HWND>(target)
                          : GetNextDlgTabItem(builder.window, GetFocus(), target != 0 ? TRUE : FALSE);
    if (next == nullptr) return;
    SetFocus(next);
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
}

// Back from a dialog or another window: the control in use before, or one
// near it when that is gone.
void restore_focus(BuilderWindow& builder) {
    HWND focus = builder.last_focus;
    if (!usable(focus) || !IsChild(builder.window, focus)) {
        focus = IsChild(builder.page(current_page(builder)), focus) && focus != nullptr
                    ? GetNextDlgTabItem(builder.window, focus, FALSE)
                    : first_control(builder, current_page(builder));
    }
    if (usable(focus)) SetFocus(focus);
}

// A field that is read-only because its bytes are not UTF-8 says so in
// the status line while it has the focus (unless a build reports there).
void say_why_read_only(BuilderWindow& builder, HWND focus) {
    if (builder.job) return;
    HWND status = control(builder, TWB_STATUS);
    const std::wstring reason = builder.text(Text::not_utf8_read_only);
    const bool read_only = binding_of_control(GetDlgCtrlID(focus)) != nullptr &&
                           (GetWindowLongPtrW(focus, GWL_STYLE) & ES_READONLY) != 0;
    if (read_only) {
        set_text(status, reason);
    } else if (window_text(status) == reason) {
        set_text(status, L"");
    }
}

// The part of a monitor windows may take (less the taskbar); none for no
// monitor.
std::optional<RECT> work_area(HMONITOR on) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (on == nullptr || !GetMonitorInfoW(on, &monitor)) return std::nullopt;
    return monitor.rcWork;
}

// The smallest size the layout is made for, but never more than the work
// area of the window's monitor: at 150 % on a 1366x768 screen the pages
// scroll rather than the window reaching under the taskbar.
SIZE fitting_minimum(const BuilderWindow& builder) {
    SIZE minimum = minimum_window_size(builder);
    const std::optional<RECT> work = work_area(MonitorFromWindow(builder.window, MONITOR_DEFAULTTONEAREST));
    if (!work) return minimum;
    minimum.cx = std::min<LONG>(minimum.cx, work->right - work->left);
    minimum.cy = std::min<LONG>(minimum.cy, work->bottom - work->top);
    return minimum;
}

// A dialog or box of the Builder's own: back from it, the operator was
// not away in another program.
bool own_window(HWND window) {
    return window != nullptr && GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
}

void scroll_current_page(BuilderWindow& builder, int wheel) {
    HWND page = builder.page(current_page(builder));
    if ((GetWindowLongPtrW(page, GWL_STYLE) & WS_VSCROLL) == 0) return;
    for (int notches = std::abs(wheel) / WHEEL_DELTA; notches > 0; --notches) {
        scroll_page(builder, page, wheel > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
}

HMENU create_menu(const BuilderWindow& builder) {
    const auto item = [&](HMENU menu, int id, Text text) { AppendMenuW(menu, MF_STRING, id, builder.text(text)); };
    HMENU file = CreatePopupMenu();
    item(file, TWB_CMD_NEW, Text::menu_new);
    item(file, TWB_CMD_OPEN_PROJECT, Text::menu_open_project);
    item(file, TWB_CMD_OPEN_METADATA, Text::menu_open_metadata);
    item(file, TWB_CMD_OPEN_CLIENT, Text::menu_open_client);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, TWB_CMD_SAVE, Text::menu_save);  // or menu_save_project: see show_title
    item(file, TWB_CMD_SAVE_AS, Text::menu_save_as);
    item(file, TWB_CMD_SAVE_PROJECT_AS, Text::menu_save_project_as);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, TWB_CMD_EXIT, Text::menu_exit);
    HMENU build_menu = CreatePopupMenu();
    item(build_menu, TWB_CMD_BUILD, Text::menu_build_client);
    item(build_menu, TWB_CMD_CANCEL_BUILD, Text::menu_cancel_build);
    HMENU help = CreatePopupMenu();
    item(help, TWB_CMD_HELP, Text::menu_contents);
    AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    item(help, TWB_CMD_ABOUT, Text::menu_about);
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), builder.text(Text::menu_file));
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(build_menu), builder.text(Text::menu_build));
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), builder.text(Text::menu_help));
    return bar;
}

LRESULT handle(BuilderWindow& builder, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_COMMAND: command(builder, LOWORD(wparam), HIWORD(wparam)); return 0;
    case WM_NOTIFY: notify(builder, *reinterpret_cast<const NMHDR*>(lparam)); return 0;
    case WM_NEXTDLGCTL: next_control(builder, wparam, LOWORD(lparam)); return 0;
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE || HIWORD(wparam) != 0) return 0;
        restore_focus(builder);
        if (!own_window(reinterpret_cast<HWND>(lparam))) PostMessageW(builder.window, kLookAtDisk, 0, 0);
        return 0;
    case kLookAtDisk: settle_outside_changes(builder, false); return 0;
    case WM_SIZE: layout_window(builder); return 0;
    case WM_VSCROLL: scroll_page(builder, reinterpret_cast<HWND>(lparam), LOWORD(wparam)); return 0;
    case WM_MOUSEWHEEL: scroll_current_page(builder, GET_WHEEL_DELTA_WPARAM(wparam)); return 0;
    case WM_GETMINMAXINFO: {
        const SIZE minimum = fitting_minimum(builder);
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.cx, minimum.cy};
        return 0;
    }
    case WM_DPICHANGED: change_dpi(builder, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam)); return 0;
    case WM_TIMER:
        if (wparam == kChecksTimer) check_form(builder);
        return 0;
    case WM_DROPFILES: dropped_files(builder, reinterpret_cast<HDROP>(wparam)); return 0;
    case kBuildProgress: build_progress(builder, wparam, lparam); return 0;
    case kBuildEnded: build_ended(builder, take_outcome(lparam)); return 0;
    case WM_CLOSE: close_window(builder); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcW(builder.window, message, wparam, lparam);
    }
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* builder = reinterpret_cast<BuilderWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        builder = static_cast<BuilderWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        builder->window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(builder));
    }
    if (builder == nullptr || builder->tabs == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    // Failures the actions do not expect themselves end here, not in the
    // system's code that called the procedure.
    try {
        return handle(*builder, message, wparam, lparam);
    } catch (const std::exception& failure) {
        show_failure(*builder, Text::action_failed, failure);
        return 0;
    }
}

// The saved placement at the window's DPI: saved at another DPI, its size
// scales by their ratio. None when it no longer fits the work area of a
// monitor it is on.
std::optional<WINDOWPLACEMENT> saved_placement(const BuilderWindow& builder) {
    std::optional<WINDOWPLACEMENT> placement = builder.settings.placement;
    if (!placement) return std::nullopt;
    RECT& normal = placement->rcNormalPosition;
    const int now = static_cast<int>(builder.dpi), then = static_cast<int>(builder.settings.placement_dpi);
    if (then != 0 && then != now) {
        normal.right = normal.left + MulDiv(normal.right - normal.left, now, then);
        normal.bottom = normal.top + MulDiv(normal.bottom - normal.top, now, then);
    }
    const std::optional<RECT> area = work_area(MonitorFromRect(&normal, MONITOR_DEFAULTTONULL));
    if (!area) return std::nullopt;
    const RECT& work = *area;
    if (normal.right - normal.left > work.right - work.left || normal.bottom - normal.top > work.bottom - work.top) {
        return std::nullopt;
    }
    return placement;
}

// Where the window was last, when that still fits a monitor; else the
// size the layout is made for, as far as the monitor's work area allows.
void place_window(BuilderWindow& builder, int& show) {
    if (const std::optional<WINDOWPLACEMENT> saved = saved_placement(builder)) {
        WINDOWPLACEMENT placement = *saved;
        placement.showCmd = SW_HIDE;
        SetWindowPlacement(builder.window, &placement);
        if (saved->showCmd == SW_SHOWMAXIMIZED && (show == SW_SHOWNORMAL || show == SW_SHOWDEFAULT)) {
            show = SW_SHOWMAXIMIZED;
        }
        return;
    }
    const RECT work = work_area(MonitorFromWindow(builder.window, MONITOR_DEFAULTTONEAREST)).value_or(RECT{});
    const int width = std::min<int>(scale(builder, kInitialWidth), work.right - work.left);
    const int height = std::min<int>(scale(builder, kInitialHeight), work.bottom - work.top);
    SetWindowPos(builder.window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
}

}  // namespace

HWND control(const BuilderWindow& builder, int id) {
    if (HWND found = GetDlgItem(builder.window, id)) return found;
    for (HWND page : builder.pages) {
        if (HWND found = GetDlgItem(page, id)) return found;
    }
    return nullptr;
}

void form_changed(BuilderWindow& builder) {
    builder.metadata = form::form_metadata(builder.form);
    show_form(builder, true);
    check_after_edit(builder);
}

void field_changed(BuilderWindow& builder, const std::string& key, const std::string& text) {
    if (text.empty()) {
        builder.metadata.erase(key);
    } else {
        builder.metadata.insert_or_assign(key, text);
    }
    show_form(builder, false);
    check_after_edit(builder);
}

void run_due_checks(BuilderWindow& builder) {
    if (builder.checks_due) check_form(builder);
}

void show_control(BuilderWindow& builder, Page page, int id) {
    select_page(builder, page, false);
    SetFocus(control(builder, id));
}

Page current_page(const BuilderWindow& builder) {
    return static_cast<Page>(std::clamp(TabCtrl_GetCurSel(builder.tabs), 0, kPageCount - 1));
}

void select_page(BuilderWindow& builder, Page page, bool focus_page) {
    HWND focus = GetFocus();
    const bool focus_hidden = focus != nullptr && IsChild(builder.window, focus) && focus != builder.tabs &&
                              GetParent(focus) != builder.window && !IsChild(builder.page(page), focus);
    TabCtrl_SetCurSel(builder.tabs, static_cast<int>(page));
    for (int i = 0; i < kPageCount; ++i) {
        if (i != static_cast<int>(page)) ShowWindow(builder.pages[i], SW_HIDE);
    }
    ShowWindow(builder.page(page), SW_SHOW);
    if (focus_page || focus_hidden) SetFocus(first_control(builder, page));
}

void follow_focus(BuilderWindow& builder) {
    HWND focus = GetFocus();
    if (focus == builder.last_focus || focus == nullptr || !IsChild(builder.window, focus)) return;
    builder.last_focus = focus;
    scroll_into_view(builder, focus);
    say_why_read_only(builder, focus);
}

HWND create_main_window(BuilderWindow& builder, int show, const std::wstring& open) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = builder.instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    window_class.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    window_class.lpszClassName = kWindowClass;
    RegisterClassW(&window_class);

    builder.settings = load_settings();
    builder.form = form::new_form(default_stub(builder.settings));
    builder.kept = builder.form;
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kWindowClass, builder.text(Text::app_title),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, kInitialWidth,
                                  kInitialHeight, nullptr, create_menu(builder), builder.instance, &builder);
    builder.dpi = window_dpi(window);
    update_font(builder);
    create_frame(builder);
    create_tooltips(builder);
    show_recent_files(builder);
    place_window(builder, show);
    layout_window(builder);
    form_changed(builder);
    ShowWindow(window, show);
    UpdateWindow(window);
    SetFocus(control(builder, TWB_PRODUCT_NAME));
    if (!open.empty()) open_file(builder, open, file_kind(open));
    return window;
}

}  // namespace tessarwick::builder
