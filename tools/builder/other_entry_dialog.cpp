/*
** A key or value the form could not store is refused with the reason, and
** the dialog stays open on the field at fault.
*/
#include "builder/other_entry_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/edit_dialog.h"

namespace tessarwick::builder {
namespace {

std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, pack::OtherEntryProblem problem,
                                          const pack::OtherEntry& entry) {
    switch (problem) {
    case pack::OtherEntryProblem::bad_key: return {TWB_OTHER_KEY, builder.text(Text::other_bad_key)};
    case pack::OtherEntryProblem::bad_value: return {TWB_OTHER_VALUE, builder.text(Text::other_bad_value)};
    case pack::OtherEntryProblem::form_key:
        return {TWB_OTHER_KEY, format(builder.text(Text::other_form_key), {utf8_to_wide(entry.key)})};
    case pack::OtherEntryProblem::key_taken:
        return {TWB_OTHER_KEY, format(builder.text(Text::other_key_taken), {utf8_to_wide(entry.key)})};
    case pack::OtherEntryProblem::none: break;
    }
    return {0, {}};
}

}  // namespace

bool edit_other_entry(BuilderWindow& builder, const std::optional<std::string>& old_key, pack::OtherEntry& entry) {
    const auto show = [&](HWND dialog) {
        SetDlgItemTextW(dialog, TWB_OTHER_KEY, utf8_to_wide(entry.key).c_str());
        SetDlgItemTextW(dialog, TWB_OTHER_VALUE, utf8_to_wide(entry.value).c_str());
    };
    const auto confirm = [&](HWND dialog) {
        const pack::OtherEntry shown{pack::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_OTHER_KEY))),
                                     pack::wide_to_utf8(window_text(GetDlgItem(dialog, TWB_OTHER_VALUE)))};
        const pack::OtherEntryProblem problem = pack::other_entry_problem(builder.form, old_key, shown);
        if (problem != pack::OtherEntryProblem::none) {
            const auto [field, reason] = problem_text(builder, problem, shown);
            refuse_field(builder, dialog, field, reason);
            return false;
        }
        entry = shown;
        return true;
    };
    return run_edit_dialog(builder, {TWB_OTHER_DIALOG,
                                     Text::other_title,
                                     {{TWB_OTHER_KEY_LABEL, Text::label_key}, {TWB_OTHER_VALUE_LABEL, Text::label_value}},
                                     show,
                                     confirm});
}

}  // namespace tessarwick::builder
