/*
** A build works on a copy of the form's build, so the form may be edited
** (or another file opened) while it runs; what it reports is about the
** client it was started for.
*/
#include "builder/build_commands.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/file_dialogs.h"
#include "builder/message_boxes.h"
#include "builder/result_dialog.h"

#include <commctrl.h>

namespace tessarwick::builder {
namespace {

bool has_errors(const BuilderWindow& builder) {
    return client::count_of(builder.findings, client::Severity::error) != 0;
}

// The output the person chose, asking when none is given.
bool choose_output(BuilderWindow& builder, bool always_ask) {
    if (!always_ask && !builder.form.output.empty()) return true;
    const std::wstring suggested =
        builder.form.output.empty() ? form::suggested_output(builder.form).wstring() : builder.form.output.wstring();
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
    builder.job = start_build(builder.window, form::build_spec(builder.form));
    set_status(builder, builder.text(Text::status_building), 0);
    EnableWindow(control(builder, TWB_CANCEL), TRUE);
    enable_build(builder);
}

}  // namespace

void enable_build(BuilderWindow& builder) {
    const bool can_build = !builder.job && !has_errors(builder);
    EnableWindow(control(builder, TWB_BUILD), can_build);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_BUILD, can_build ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(GetMenu(builder.window), TWB_CMD_CANCEL_BUILD, builder.job ? MF_ENABLED : MF_GRAYED);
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
        show_failure(builder, Text::build_failed, outcome->failure);
        return;
    case BuildOutcome::Result::built:
        set_status(builder, format(builder.text(Text::status_built), {outcome->output.filename().wstring()}), 1000);
        if (outcome->report) {
            show_build_result(builder, *outcome->report, outcome->build_warnings);
        } else {
            show_failure(builder, Text::open_failed, outcome->report_failure);
        }
        return;
    }
}

}  // namespace tessarwick::builder
