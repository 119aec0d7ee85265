/*
** The main window's procedure: the menu and keyboard commands, opening
** and saving, starting and ending a build, and keeping every control in
** step with the form after each edit.
*/
#include "builder/main_window.h"

#include "builder/build_worker.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "builder/result_dialog.h"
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

bool unsaved(const BuilderWindow& builder) {
    return pack::document_text(builder.form.metadata) != builder.saved_text;
}

std::wstring document_name(const BuilderWindow& builder) {
    const pack::ClientForm& form = builder.form;
    if (!form.metadata_path.empty()) return form.metadata_path.filename().wstring();
    if (!form.opened_client.empty()) return form.opened_client.filename().wstring();
    return builder.text(Text::untitled);
}

void show_title(BuilderWindow& builder) {
    const std::wstring mark = unsaved(builder) ? builder.text(Text::modified_mark) : L"";
    set_text(builder.window, document_name(builder) + mark + L" - " + builder.text(Text::app_title));
}

bool has_errors(const BuilderWindow& builder) {
    return pack::count_of(builder.findings, pack::Severity::error) != 0;
}

void enable_build(BuilderWindow& builder) {
    const bool can_build = !builder.job && !has_errors(builder);
    EnableWindow(control(builder, TWB_BUILD), can_build);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_BUILD, can_build ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_CANCEL_BUILD, builder.job ? MF_ENABLED : MF_GRAYED);
}

void select_page(BuilderWindow& builder, int index) {
    TabCtrl_SetCurSel(builder.tabs, index);
    for (int i = 0; i < static_cast<int>(Page::count); ++i) ShowWindow(builder.pages[i], i == index ? SW_SHOW : SW_HIDE);
}

void step_page(BuilderWindow& builder, int step) {
    const int count = static_cast<int>(Page::count);
    select_page(builder, (TabCtrl_GetCurSel(builder.tabs) + step + count) % count);
}

// Asks about unsaved changes; false when the person cancelled.
bool may_discard(BuilderWindow& builder);

void show_form(BuilderWindow& builder) {
    builder.filling = true;
    show_identity(builder);
    show_startup(builder);
    show_network(builder);
    show_programs(builder);
    show_other(builder);
    set_text(control(builder, TWB_STUB), builder.form.stub.wstring());
    set_text(control(builder, TWB_OUTPUT), builder.form.output.wstring());
    set_cue(control(builder, TWB_OUTPUT), pack::suggested_output(builder.form).wstring());
    builder.filling = false;
    show_findings(builder);
    show_title(builder);
    enable_build(builder);
}

void take_form(BuilderWindow& builder, pack::ClientForm form) {
    builder.form = std::move(form);
    builder.saved_text = pack::document_text(builder.form.metadata);
    form_changed(builder);
    select_page(builder, 0);
}

void new_form(BuilderWindow& builder) {
    if (!may_discard(builder)) return;
    take_form(builder, pack::new_form(builder.form.stub));
}

void open_file(BuilderWindow& builder, const std::filesystem::path& path, bool client) {
    try {
        if (!client) {
            take_form(builder, pack::open_metadata_file(path, builder.form.stub));
            return;
        }
        std::string icon_problem;
        take_form(builder, pack::open_client_file(path, builder.form.stub, icon_problem));
        if (!icon_problem.empty()) {
            show_message(builder, format(builder.text(Text::icon_unreadable), {widen(icon_problem)}), MB_ICONWARNING);
        }
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::open_failed, failure);
    }
}

void open_chosen(BuilderWindow& builder, bool client) {
    if (!may_discard(builder)) return;
    const std::vector<std::wstring> paths =
        client ? open_file_dialog(builder, Text::title_open_client, {{Text::filter_clients, L"*.exe"}}, false)
               : open_file_dialog(builder, Text::title_open_metadata, {{Text::filter_metadata, L"*.txt"}}, false);
    if (!paths.empty()) open_file(builder, paths.front(), client);
}

bool save_as(BuilderWindow& builder, std::filesystem::path path) {
    try {
        pack::save_metadata(builder.form, path);
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::save_failed, failure);
        return false;
    }
    builder.form.metadata_path = std::move(path);
    builder.saved_text = pack::document_text(builder.form.metadata);
    form_changed(builder);
    return true;
}

bool save_chosen(BuilderWindow& builder) {
    const pack::ClientForm& form = builder.form;
    std::wstring suggested = form.metadata_path.wstring();
    if (suggested.empty() && !form.opened_client.empty()) {
        suggested = std::filesystem::path(form.opened_client).replace_extension(L".txt").wstring();
    }
    const std::wstring path =
        save_file_dialog(builder, Text::title_save_as, {{Text::filter_metadata, L"*.txt"}}, suggested, L"txt");
    return !path.empty() && save_as(builder, path);
}

bool save(BuilderWindow& builder) {
    if (builder.form.metadata_path.empty()) return save_chosen(builder);
    return save_as(builder, builder.form.metadata_path);
}

bool may_discard(BuilderWindow& builder) {
    if (!unsaved(builder)) return true;
    switch (ask(builder, format(builder.text(Text::save_changes), {document_name(builder)}), MB_YESNOCANCEL)) {
    case IDYES: return save(builder);
    case IDNO: return true;
    default: return false;
    }
}

void browse_stub(BuilderWindow& builder) {
    const std::vector<std::wstring> paths =
        open_file_dialog(builder, Text::title_choose_stub, {{Text::filter_programs, L"*.exe"}}, false);
    if (!paths.empty()) SetWindowTextW(control(builder, TWB_STUB), paths.front().c_str());
}

// The output the person chose, asking when none is given.
bool choose_output(BuilderWindow& builder, bool always_ask) {
    if (!always_ask && !builder.form.output.empty()) return true;
    const std::wstring suggested =
        builder.form.output.empty() ? pack::suggested_output(builder.form).wstring() : builder.form.output.wstring();
    const std::wstring path =
        save_file_dialog(builder, Text::title_build_as, {{Text::filter_clients, L"*.exe"}}, suggested, L"exe");
    if (path.empty()) return false;
    SetWindowTextW(control(builder, TWB_OUTPUT), path.c_str());
    return true;
}

void set_status(BuilderWindow& builder, const std::wstring& text, int thousandths) {
    SetWindowTextW(control(builder, TWB_STATUS), text.c_str());
    SendMessageW(control(builder, TWB_PROGRESS), PBM_SETPOS, static_cast<WPARAM>(thousandths), 0);
}

void build(BuilderWindow& builder) {
    if (builder.job) return;
    if (has_errors(builder)) {
        show_message(builder, builder.text(Text::build_refused), MB_ICONWARNING);
        SetFocus(control(builder, TWB_FINDINGS));
        return;
    }
    if (!choose_output(builder, false)) return;
    builder.job = start_build(builder.window, pack::build_spec(builder.form));
    set_status(builder, builder.text(Text::status_building), 0);
    EnableWindow(control(builder, TWB_CANCEL), TRUE);
    enable_build(builder);
}

void cancel(BuilderWindow& builder) {
    if (builder.job) cancel_build(*builder.job);
}

void build_progress(BuilderWindow& builder, WPARAM thousandths, LPARAM phase) {
    if (!builder.job) return;
    if (phase == kPhaseChecking) {
        EnableWindow(control(builder, TWB_CANCEL), FALSE);
        set_status(builder, builder.text(Text::status_checking), static_cast<int>(thousandths));
        return;
    }
    SendMessageW(control(builder, TWB_PROGRESS), PBM_SETPOS, thousandths, 0);
}

void build_ended(BuilderWindow& builder, std::unique_ptr<BuildOutcome> outcome) {
    builder.job.reset();
    EnableWindow(control(builder, TWB_CANCEL), FALSE);
    enable_build(builder);
    if (builder.close_after_build) {
        DestroyWindow(builder.window);
        return;
    }
    switch (outcome->result) {
    case BuildOutcome::Result::cancelled:
        set_status(builder, builder.text(Text::status_cancelled), 0);
        return;
    case BuildOutcome::Result::failed:
        set_status(builder, builder.text(Text::status_failed), 0);
        show_failure(builder, Text::build_failed, std::runtime_error(outcome->failure));
        return;
    case BuildOutcome::Result::built:
        set_status(builder, format(builder.text(Text::status_built), {outcome->output.filename().wstring()}), 1000);
        if (outcome->report) {
            show_build_result(builder, *outcome->report, outcome->memory_warning);
        } else {
            show_failure(builder, Text::open_failed, std::runtime_error(outcome->report_failure));
        }
        return;
    }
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
}

bool frame_command(BuilderWindow& builder, int id, int code) {
    if ((id == TWB_STUB || id == TWB_OUTPUT) && code == EN_CHANGE) {
        if (!builder.filling) path_edited(builder, id);
        return true;
    }
    switch (id) {
    case TWB_CMD_NEW: new_form(builder); return true;
    case TWB_CMD_OPEN_METADATA: open_chosen(builder, false); return true;
    case TWB_CMD_OPEN_CLIENT: open_chosen(builder, true); return true;
    case TWB_CMD_SAVE: save(builder); return true;
    case TWB_CMD_SAVE_AS: save_chosen(builder); return true;
    case TWB_CMD_EXIT: close_window(builder); return true;
    case TWB_BUILD:
    case TWB_CMD_BUILD: build(builder); return true;
    case TWB_CANCEL:
    case TWB_CMD_CANCEL_BUILD:
    case IDCANCEL: cancel(builder); return true;
    case TWB_STUB_BROWSE: browse_stub(builder); return true;
    case TWB_OUTPUT_BROWSE: choose_output(builder, true); return true;
    case TWB_CMD_NEXT_TAB: step_page(builder, +1); return true;
    case TWB_CMD_PREVIOUS_TAB: step_page(builder, -1); return true;
    case TWB_CMD_ABOUT:
        show_message(builder, format(builder.text(Text::about_text), {widen(TW_VERSION)}), MB_ICONINFORMATION);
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
    builder.findings = pack::check_client(pack::form_description(builder.form));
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

    builder.form = pack::new_form(default_stub());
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
