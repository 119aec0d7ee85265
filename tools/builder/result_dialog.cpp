/*
** The entries with their sizes and SHA-256, the run folder and the start
** order, read back from the written client with the inspection's reader;
** "Start the client" runs it from its own folder, as a player would, and
** "Open folder" shows it in Explorer.
*/
#include "builder/result_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/message_boxes.h"
#include "platform/system_reason.h"
#include "process/handle_owners.h"

#include <commctrl.h>
#include <shellapi.h>

namespace tessarwick::builder {
namespace {

// Shows what a build wrote and offers to run it. The one entry point packs references to the
// window, the report and the build's warnings into a view and runs a modal dialog over it. The
// dialog procedure stores the view's address in the dialog on its first message, fills the summary
// and the entry list from it, and hands it to the button actions. The view owns nothing: the
// report and the warnings must outlive the dialog, which they do because the entry point returns
// only after the dialog has ended.
struct ResultView {
    BuilderWindow& builder;
    const client::ClientReport& report;
    const std::vector<platform::Message>& build_warnings;
};

// Joins name and arguments for display only. With no arguments the name stands alone, without a
// trailing space: "s.exe" and "-q" give "s.exe -q", "s.exe" alone gives "s.exe".
std::wstring program_text(const std::string& name, const std::string& arguments) {
    return arguments.empty() ? utf8_to_wide(name) : utf8_to_wide(name) + L" " + utf8_to_wide(arguments);
}

// Describes in one sentence what the client will start and in which order. Native mode names just
// its agent and returns early, so the classic settings play no part in it.
std::wstring start_order(const BuilderWindow& builder, const client::LaunchSettings& settings) {
    if (settings.native_mode) return platform::fill(builder.text(Text::start_native), {utf8_to_wide(settings.native_agent)});
    const ClassicSettings& classic = settings.classic;
    const std::wstring shield = program_text(classic.shield_name, classic.shield_args);
    const std::wstring launcher = program_text(classic.launcher_name, classic.launcher_args);
    const std::wstring pause = std::to_wstring(classic.pause_ms);
    // The agent's part is a prefix: its text has to end with its own separator, because the
    // classic sentence is appended straight after it. It is empty when no agent is requested,
    // which leaves the classic sentence on its own.
    const std::wstring agent = agent_requested(classic) ? platform::fill(builder.text(Text::start_agent), {utf8_to_wide(classic.agent_name)})
                                                        : std::wstring();
    const std::wstring shield_name = utf8_to_wide(classic.shield_name), launcher_name = utf8_to_wide(classic.launcher_name);
    // The pattern's fourth argument is the program started second, by name without its arguments.
    // With the shield "s.exe -q" first, the launcher "g.exe" and a pause of 1500, the English text
    // reads "s.exe -q, then g.exe after 1500 ms; the launcher waits for g.exe"; with
    // launcher_first the two programs trade places and the wait is for s.exe.
    return agent + (classic.launcher_first
                        ? platform::fill(builder.text(Text::start_classic), {launcher, shield, pause, shield_name})
                        : platform::fill(builder.text(Text::start_classic), {shield, launcher, pause, launcher_name}));
}

// Builds the whole text of the summary control: the path, a blank line, the run folder, the start
// order, the counts of findings, then the build's warnings.
std::wstring summary(const BuilderWindow& builder, const client::ClientReport& report,
                     const std::vector<platform::Message>& build_warnings) {
    // Each warning brings its own leading line break, so that an empty list adds nothing after the
    // findings line.
    std::wstring warnings;
    for (const platform::Message& warning : build_warnings)
        warnings += L"\n" + utf8_to_wide(warning.text(builder.language));
    // %TEMP% is shown as written and not expanded: the folder depends on the user who runs the
    // client, not on the one who built it.
    const std::wstring run_folder = L"%TEMP%\\Tessarwick\\" + utf8_to_wide(report.settings.workspace_folder);
    return platform::fill(builder.text(Text::result_built), {report.path.wstring()}) + L"\n\n" +
           builder.text(Text::label_run_folder) + L" " + run_folder + L"\n" + builder.text(Text::label_start) + L" " +
           start_order(builder, report.settings) + L"\n" +
           platform::fill(builder.text(Text::result_findings),
                  {std::to_wstring(client::count_of(report.findings, client::Severity::error)),
                   std::to_wstring(client::count_of(report.findings, client::Severity::warning))}) +
           warnings;
}

// Fills the list in three steps whose order matters: columns first, since cells need a column to
// go in, then the rows, then the widths, which are measured from what the list holds.
void show_entries(HWND list, const ResultView& view) {
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const wchar_t* const titles[] = {view.builder.text(Text::column_name), view.builder.text(Text::column_size),
                                     L"SHA-256"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT;
        // pszText is not const because the same structure also serves to read a column back;
        // inserting only reads the text, so the cast lets nothing be written to it.
        column.pszText = const_cast<wchar_t*>(titles[i]);
        ListView_InsertColumn(list, i, &column);
    }
    Rows rows;
    for (const client::EntryReport& entry : view.report.entries) {
        rows.push_back({utf8_to_wide(entry.name), std::to_wstring(entry.size), utf8_to_wide(entry.sha256)});
    }
    fill_list(list, rows);
    // This width fits the longer of the header and the cells, and gives the last column the rest
    // of the list's width. Run before the rows were in, it would measure the headers alone.
    for (int i = 0; i < 3; ++i) ListView_SetColumnWidth(list, i, LVSCW_AUTOSIZE_USEHEADER);
}

// Starts the client and closes the dialog with IDOK. When the start fails, the reason is shown and
// the dialog stays open, so the person can try again or open the folder instead.
void start_client(HWND dialog, const ResultView& view) {
    const std::wstring path = view.report.path.wstring();
    const std::wstring folder = view.report.path.parent_path().wstring();
    // CreateProcessW may write into the command line it is given, so this has to be a modifiable
    // string, not a constant one. The quotes keep a path with spaces together as the client's
    // first argument.
    std::wstring command_line = L"\"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The folder is passed as the client's working directory. A path without a folder part, such
    // as "client.exe", gives an empty string here, which is no valid directory; null makes the
    // client inherit the Builder's current directory. FALSE keeps the Builder's handles from being
    // inherited.
    if (!CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        // The error code is read right after the failed call, before the text calls and the
        // message box, which could overwrite it.
        const platform::Message reason =
            platform::system_reason(std::error_code(static_cast<int>(GetLastError()), std::system_category()));
        const std::wstring text =
            platform::fill(view.builder.text(Text::start_failed), {path, utf8_to_wide(reason.text(view.builder.language))});
        MessageBoxW(dialog, text.c_str(), view.builder.text(Text::app_title), MB_OK | MB_ICONERROR);
        return;
    }
    // Nothing waits for the client: its handles go at once, the thread's first.
    const UniqueHandle started(process.hProcess);
    const UniqueHandle thread(process.hThread);
    EndDialog(dialog, IDOK);
}

// Explorer, with the client selected in its folder.
void open_folder(HWND dialog, const ResultView& view) {
    // The path is quoted so that Explorer takes it whole: C:\My Clients\a.exe becomes
    // /select,"C:\My Clients\a.exe".
    const std::wstring select = L"/select,\"" + view.report.path.wstring() + L"\"";
    ShellExecuteW(dialog, nullptr, L"explorer.exe", select.c_str(), nullptr, SW_SHOWNORMAL);
}

// Handles the dialog's messages. TRUE says a message was dealt with, FALSE leaves it to the dialog
// manager; for WM_INITDIALOG, TRUE also lets the manager set the initial focus.
INT_PTR CALLBACK result_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG has stored the view. Windows sends some messages before that one,
    // so a new case must not use the view unless it can only arrive later.
    auto* view = reinterpret_cast<ResultView*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // DialogBoxParamW delivers the view's address in lparam with this message alone. It is
        // stored for the later messages, and the local is set too because it was read before there
        // was anything to read.
        view = reinterpret_cast<ResultView*>(lparam);
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        SetWindowTextW(dialog, view->builder.text(Text::result_title));
        SetDlgItemTextW(dialog, TWB_RESULT_SUMMARY, summary(view->builder, view->report, view->build_warnings).c_str());
        SetDlgItemTextW(dialog, TWB_RESULT_START, view->builder.text(Text::button_start_client));
        SetDlgItemTextW(dialog, TWB_RESULT_OPEN_FOLDER, view->builder.text(Text::button_open_folder));
        SetDlgItemTextW(dialog, IDCANCEL, view->builder.text(Text::button_close));
        show_entries(GetDlgItem(dialog, TWB_RESULT_ENTRIES), *view);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == TWB_RESULT_START) start_client(dialog, *view);
        if (LOWORD(wparam) == TWB_RESULT_OPEN_FOLDER) open_folder(dialog, *view);
        // Besides the Close button, Esc and the title bar's close box arrive as IDCANCEL, so this
        // one line serves all three.
        if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

void show_build_result(BuilderWindow& builder, const client::ClientReport& report,
                       const std::vector<platform::Message>& build_warnings) {
    // On the stack is enough: DialogBoxParamW runs its own message loop and returns after
    // EndDialog, so no message reaches the procedure with a dead view.
    ResultView view{builder, report, build_warnings};
    DialogBoxParamW(builder.instance, MAKEINTRESOURCEW(TWB_RESULT_DIALOG), builder.window, result_procedure,
                    reinterpret_cast<LPARAM>(&view));
}

}  // namespace tessarwick::builder
