/*
** A key or value the form could not store is refused with the reason, and
** the dialog stays open on the field at fault.
*/
#include "builder/other_entry_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"

namespace tessarwick::builder {
namespace {

struct OtherEdit {
    BuilderWindow& builder;
    const std::optional<std::string>& old_key;
    pack::OtherEntry& entry;
};

std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, pack::OtherEntryProblem problem,
                                          const pack::OtherEntry& entry) {
    switch (problem) {
    case pack::OtherEntryProblem::bad_key: return {TWB_OTHER_KEY, builder.text(Text::other_bad_key)};
    case pack::OtherEntryProblem::bad_value: return {TWB_OTHER_VALUE, builder.text(Text::other_bad_value)};
    case pack::OtherEntryProblem::form_key:
        return {TWB_OTHER_KEY, format(builder.text(Text::other_form_key), {widen(entry.key)})};
    case pack::OtherEntryProblem::key_taken:
        return {TWB_OTHER_KEY, format(builder.text(Text::other_key_taken), {widen(entry.key)})};
    case pack::OtherEntryProblem::none: break;
    }
    return {0, {}};
}

bool confirm(HWND dialog, OtherEdit& edit) {
    const pack::OtherEntry entry{narrow(window_text(GetDlgItem(dialog, TWB_OTHER_KEY))),
                                 narrow(window_text(GetDlgItem(dialog, TWB_OTHER_VALUE)))};
    const pack::OtherEntryProblem problem = pack::other_entry_problem(edit.builder.form, edit.old_key, entry);
    if (problem != pack::OtherEntryProblem::none) {
        const auto [field, text] = problem_text(edit.builder, problem, entry);
        MessageBoxW(dialog, text.c_str(), edit.builder.text(Text::app_title), MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dialog, field));
        return false;
    }
    edit.entry = entry;
    return true;
}

void show_entry(HWND dialog, const OtherEdit& edit) {
    SetWindowTextW(dialog, edit.builder.text(Text::other_title));
    SetDlgItemTextW(dialog, TWB_OTHER_KEY_LABEL, edit.builder.text(Text::label_key));
    SetDlgItemTextW(dialog, TWB_OTHER_VALUE_LABEL, edit.builder.text(Text::label_value));
    SetDlgItemTextW(dialog, IDOK, edit.builder.text(Text::button_ok));
    SetDlgItemTextW(dialog, IDCANCEL, edit.builder.text(Text::button_cancel));
    SetDlgItemTextW(dialog, TWB_OTHER_KEY, widen(edit.entry.key).c_str());
    SetDlgItemTextW(dialog, TWB_OTHER_VALUE, widen(edit.entry.value).c_str());
}

INT_PTR CALLBACK other_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* edit = reinterpret_cast<OtherEdit*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lparam);
        show_entry(dialog, *reinterpret_cast<OtherEdit*>(lparam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK && confirm(dialog, *edit)) EndDialog(dialog, IDOK);
        if (LOWORD(wparam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool edit_other_entry(BuilderWindow& builder, const std::optional<std::string>& old_key, pack::OtherEntry& entry) {
    OtherEdit edit{builder, old_key, entry};
    return DialogBoxParamW(builder.instance, MAKEINTRESOURCEW(TWB_OTHER_DIALOG), builder.window, other_procedure,
                           reinterpret_cast<LPARAM>(&edit)) == IDOK;
}

}  // namespace tessarwick::builder
