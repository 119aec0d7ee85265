/*
** The main window's procedure: the menu and keyboard commands, opening
** and saving, starting and ending a build, and keeping every control in
** step with the form after each edit.
*/
#include "builder/main_window.h"

#include "builder/build_commands.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/document_commands.h"
#include "builder/field_bindings.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "builder/window_layout.h"
#include "client/client_checks.h"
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

std::filesystem::path default_stub() {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path() / L"Tessarwick.Launcher.exe";
}

void select_page(BuilderWindow& builder, int index) {
    TabCtrl_SetCurSel(builder.tabs, index);
    for (int i = 0; i < static_cast<int>(Page::count); ++i) ShowWindow(builder.pages[i], i == index ? SW_SHOW : SW_HIDE);
}

void step_page(BuilderWindow& builder, int step) {
    const int count = static_cast<int>(Page::count);
    select_page(builder, (TabCtrl_GetCurSel(builder.tabs) + step + count) % count);
}

void show_form(BuilderWindow& builder) {
    {
        const FillingControls filling(builder);
        show_identity(builder);
        show_startup(builder);
        show_network(builder);
        show_programs(builder);
        show_other(builder);
        set_text(control(builder, TWB_STUB), builder.form.stub.wstring());
        set_text(control(builder, TWB_OUTPUT), builder.form.output.wstring());
        set_cue(control(builder, TWB_OUTPUT), form::suggested_output(builder.form).wstring());
    }
    show_findings(builder);
    show_title(builder);
    enable_build(builder);
}

void close_window(BuilderWindow& builder) {
    if (!may_discard(builder)) return;
    if (builder.job) {
        // The build stops at its next report; the window goes when it has.
        builder.close_after_build = true;
        cancel_build(*builder.job);
        return;
    }
    DestroyWindow(builder.window);
}

void dropped_files(BuilderWindow& builder, HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        paths.push_back(path);
    }
    DragFinish(drop);
    select_page(builder, static_cast<int>(Page::programs));
    add_program_files(builder, paths);
}

void path_edited(BuilderWindow& builder, int id) {
    const std::filesystem::path path = window_text(control(builder, id));
    (id == TWB_STUB ? builder.form.stub : builder.form.output) = path;
    if (id == TWB_OUTPUT) {
        // The version information's file names default to the output's.
        const FillingControls filling(builder);
        show_fields(builder, Page::identity);
    }
}

void browse_stub(BuilderWindow& builder) {
    const std::vector<std::wstring> paths =
        open_file_dialog(builder, Text::title_choose_stub, {{Text::filter_programs, L"*.exe"}}, false);
    if (!paths.empty()) SetWindowTextW(control(builder, TWB_STUB), paths.front().c_str());
}

bool frame_command(BuilderWindow& builder, int id, int code) {
    if ((id == TWB_STUB || id == TWB_OUTPUT) && code == EN_CHANGE) {
        if (!builder.filling) path_edited(builder, id);
        return true;
    }
    if (document_command(builder, id) || build_bar_command(builder, id)) return true;
    switch (id) {
    case TWB_CMD_EXIT: close_window(builder); return true;
    case TWB_STUB_BROWSE: browse_stub(builder); return true;
    case TWB_CMD_NEXT_TAB: step_page(builder, +1); return true;
    case TWB_CMD_PREVIOUS_TAB: step_page(builder, -1); return true;
    case TWB_CMD_ABOUT:
        show_message(builder, format(builder.text(Text::about_text), {utf8_to_wide(TW_VERSION)}), MB_ICONINFORMATION);
        return true;
    default: return false;
    }
}

void command(BuilderWindow& builder, int id, int code) {
    frame_command(builder, id, code) || identity_command(builder, id, code) || startup_command(builder, id, code) ||
        network_command(builder, id, code) || programs_command(builder, id, code) || other_command(builder, id, code);
}

void notify(BuilderWindow& builder, const NMHDR& header) {
    if (header.hwndFrom == builder.tabs && header.code == TCN_SELCHANGE) {
        select_page(builder, TabCtrl_GetCurSel(builder.tabs));
        return;
    }
    findings_notify(builder, header) || network_notify(builder, header) || programs_notify(builder, header) ||
        other_notify(builder, header);
}

HMENU create_menu(const BuilderWindow& builder) {
    const auto item = [&](HMENU menu, int id, Text text) { AppendMenuW(menu, MF_STRING, id, builder.text(text)); };
    HMENU file = CreatePopupMenu();
    item(file, TWB_CMD_NEW, Text::menu_new);
    item(file, TWB_CMD_OPEN_METADATA, Text::menu_open_metadata);
    item(file, TWB_CMD_OPEN_CLIENT, Text::menu_open_client);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, TWB_CMD_SAVE, Text::menu_save);
    item(file, TWB_CMD_SAVE_AS, Text::menu_save_as);
    AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    item(file, TWB_CMD_EXIT, Text::menu_exit);
    HMENU build_menu = CreatePopupMenu();
    item(build_menu, TWB_CMD_BUILD, Text::menu_build_client);
    item(build_menu, TWB_CMD_CANCEL_BUILD, Text::menu_cancel_build);
    HMENU help = CreatePopupMenu();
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
    case DM_GETDEFID: return MAKELRESULT(TWB_BUILD, DC_HASDEFID);
    case WM_SIZE: layout_window(builder); return 0;
    case WM_GETMINMAXINFO: {
        const SIZE minimum = minimum_window_size(builder);
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.cx, minimum.cy};
        return 0;
    }
    case WM_DPICHANGED: change_dpi(builder, HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam)); return 0;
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

}  // namespace

HWND control(const BuilderWindow& builder, int id) {
    if (HWND found = GetDlgItem(builder.window, id)) return found;
    for (HWND page : builder.pages) {
        if (HWND found = GetDlgItem(page, id)) return found;
    }
    return nullptr;
}

void form_changed(BuilderWindow& builder) {
    builder.findings = client::check_client(form::form_description(builder.form));
    show_form(builder);
}

void show_control(BuilderWindow& builder, Page page, int id) {
    select_page(builder, static_cast<int>(page));
    SetFocus(control(builder, id));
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

    builder.form = form::new_form(default_stub());
    HWND window = CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, kWindowClass, builder.text(Text::app_title),
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, kInitialWidth,
                                  kInitialHeight, nullptr, create_menu(builder), builder.instance, &builder);
    builder.dpi = window_dpi(window);
    update_font(builder);
    create_frame(builder);
    // The size the layout is made for, as far as the monitor's work area allows.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = std::min<int>(scale(builder, kInitialWidth), work.right - work.left);
    const int height = std::min<int>(scale(builder, kInitialHeight), work.bottom - work.top);
    SetWindowPos(window, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    layout_window(builder);
    form_changed(builder);
    ShowWindow(window, show);
    UpdateWindow(window);
    if (!open.empty()) {
        const std::filesystem::path path = open;
        open_file(builder, path, _wcsicmp(path.extension().c_str(), L".exe") == 0);
    }
    SetFocus(control(builder, TWB_PRODUCT_NAME));
    return window;
}

}  // namespace tessarwick::builder
