/*
** A build works on a copy of the form's build, so the form may be edited
** (or another file opened) while it runs; what it reports is about the
** client it was started for. Like a Save As, a build asks before it
** replaces a file that exists, unless the operator chose that file in the
** dialog (which asked) or agreed already.
*/
#include "builder/build_commands.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/document_commands.h"
#include "builder/file_dialogs.h"
#include "builder/findings_panel.h"
#include "builder/message_boxes.h"
#include "builder/result_dialog.h"
#include "client/building/output_file.h"

#include <commctrl.h>

namespace tessarwick::builder {
namespace {

std::size_t error_count(const BuilderWindow& builder) {
    return client::count_of(builder.findings, client::Severity::error);
}

// The output the person chose, asking when none is given.
bool choose_output(BuilderWindow& builder, bool always_ask) {
    if (!always_ask && !builder.form.output.empty()) return true;
    const std::wstring suggested =
        builder.form.output.empty() ? form::suggested_output(builder.form).wstring() : builder.form.output.wstring();
    const std::wstring path = save_file_dialog(builder, Folder::output, Text::title_build_as,
                                               {{Text::filter_clients, L"*.exe"}}, suggested, L"exe");
    if (path.empty()) return false;
    builder.replace_agreed = path;  // the dialog asked
    SetWindowTextW(control(builder, TWB_OUTPUT), path.c_str());
    return true;
}

// An output that exists is replaced only when the operator agrees.
bool may_replace_output(BuilderWindow& builder) {
    const std::filesystem::path& output = builder.form.output;
    std::error_code error;
    if (!std::filesystem::exists(output, error)) return true;
    if (!builder.replace_agreed.empty() && client::same_place(output, builder.replace_agreed)) return true;
    if (ask(builder, platform::fill(builder.text(Text::replace_output), {output.wstring()}), MB_YESNO) != IDYES) {
        SetFocus(control(builder, TWB_OUTPUT));
        return false;
    }
    builder.replace_agreed = output;
    return true;
}

void set_status(BuilderWindow& builder, const std::wstring& text, int thousandths) {
    SetWindowTextW(control(builder, TWB_STATUS), text.c_str());
    SendMessageW(control(builder, TWB_PROGRESS), PBM_SETPOS, static_cast<WPARAM>(thousandths), 0);
}

// Says why the client is not built, and offers to show the first error.
void refuse_build(BuilderWindow& builder) {
    const std::wstring first = utf8_to_wide(client::finding_line(builder.findings.front(), builder.language));
    const std::wstring text = platform::fill(builder.text(Text::build_refused), {std::to_wstring(error_count(builder)), first});
    if (ask(builder, text, MB_YESNO) == IDYES) go_to_finding(builder, 0);  // errors come first
}

void build(BuilderWindow& builder) {
    if (builder.job) return;
    run_due_checks(builder);
    if (error_count(builder) != 0) return refuse_build(builder);
    if (!choose_output(builder, false) || !may_replace_output(builder)) return;
    builder.building = builder.form;
    builder.job = start_build(builder.window, form::build_spec(builder.form));
    set_status(builder, builder.text(Text::status_building), 0);
    enable(control(builder, TWB_CANCEL), true);
    enable_build(builder);
}

// The form's programs, icon, stub and output are kept in the client built
// (a project keeps them in its file, and only saving it keeps them); a
// client rebuilt over the one the form was opened from is read from now on.
void keep_built(BuilderWindow& builder, form::ClientForm built, const std::filesystem::path& output) {
    builder.settings.stub = built.stub;
    save_settings(builder.settings);
    if (builder.form.project_path.empty()) builder.kept = std::move(built);
    const std::filesystem::path& opened = builder.form.opened_client;
    if (opened.empty() || !client::same_place(output, opened)) return;
    try {
        form::follow_rebuilt_client(builder.form, opened);
        form::follow_rebuilt_client(builder.kept, opened);
    } catch (const std::runtime_error& failure) {
        show_failure(builder, Text::open_failed, failure);
    }
}

}  // namespace

void enable_build(BuilderWindow& builder) {
    const bool idle = !builder.job;
    enable(control(builder, TWB_BUILD), idle && error_count(builder) == 0);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_BUILD, idle ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_CANCEL_BUILD, idle ? MF_GRAYED : MF_ENABLED);
}

bool build_bar_command(BuilderWindow& builder, int id) {
    switch (id) {
    case TWB_BUILD:
    case TWB_CMD_BUILD: build(builder); return true;
    case TWB_CANCEL:
    case TWB_CMD_CANCEL_BUILD:
    case IDCANCEL:
        if (builder.job) cancel_build(*builder.job);
        return true;
    case TWB_OUTPUT_BROWSE: choose_output(builder, true); return true;
    default: return false;
    }
}

void build_progress(BuilderWindow& builder, WPARAM thousandths, LPARAM phase) {
    if (!builder.job) return;
    if (phase == kPhaseChecking) {
        enable(control(builder, TWB_CANCEL), false, control(builder, TWB_BUILD));
        set_status(builder, builder.text(Text::status_checking), static_cast<int>(thousandths));
        return;
    }
    SendMessageW(control(builder, TWB_PROGRESS), PBM_SETPOS, thousandths, 0);
}

void build_ended(BuilderWindow& builder, std::unique_ptr<BuildOutcome> outcome) {
    builder.job.reset();
    form::ClientForm built = std::move(*builder.building);
    builder.building.reset();
    enable_build(builder);
    enable(control(builder, TWB_CANCEL), false, control(builder, TWB_BUILD));
    switch (outcome->result) {
    case BuildOutcome::Result::cancelled:
        set_status(builder, builder.text(Text::status_cancelled), 0);
        return;
    case BuildOutcome::Result::failed:
        set_status(builder, builder.text(Text::status_failed), 0);
        show_failure(builder, Text::build_failed, outcome->failure);
        return;
    case BuildOutcome::Result::built:
        keep_built(builder, std::move(built), outcome->output);
        show_title(builder);
        set_status(builder, platform::fill(builder.text(Text::status_built), {outcome->output.filename().wstring()}), 1000);
        if (outcome->report) {
            show_build_result(builder, *outcome->report, outcome->build_warnings);
        } else {
            show_failure(builder, Text::open_failed, outcome->report_failure);
        }
        return;
    }
}

void clear_build_status(BuilderWindow& builder) {
    if (!builder.job) set_status(builder, L"", 0);
}

void end_build_for_close(BuilderWindow& builder) {
    if (!builder.job) return;
    abandon_build(*builder.job);
    builder.job.reset();  // waits for the thread, which stops at its next report
    MSG ended;
    if (PeekMessageW(&ended, builder.window, kBuildEnded, kBuildEnded, PM_REMOVE)) take_outcome(ended.lParam);
}

}  // namespace tessarwick::builder
