/*
** A key or value the form could not store is refused with the reason, and
** the dialog stays open on the field at fault.
*/
#include "builder/other_entry_dialog.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/edit_dialog.h"
#include "client/text/text_escape.h"

namespace tessarwick::builder {
namespace {

// Runs one dialog for a key and its value. The show step fills both fields from the entry, and the
// confirm step reads them back and has the form judge the pair. A refused pair is turned into the
// control at fault and a sentence about it, while an accepted one replaces the caller's entry.
// Nothing here puts the entry into the form: the calling page does that once the dialog reports
// success.
std::pair<int, std::wstring> problem_text(const BuilderWindow& builder, form::OtherEntryProblem problem,
                                          const form::OtherEntry& entry) {
    switch (problem) {
    case form::OtherEntryProblem::bad_key: return {TWB_OTHER_KEY, builder.text(Text::other_bad_key)};
    case form::OtherEntryProblem::bad_value: return {TWB_OTHER_VALUE, builder.text(Text::other_bad_value)};
    case form::OtherEntryProblem::form_key:
        return {TWB_OTHER_KEY, platform::fill(builder.text(Text::other_form_key), {utf8_to_wide(entry.key)})};
    case form::OtherEntryProblem::key_taken:
        return {TWB_OTHER_KEY, platform::fill(builder.text(Text::other_key_taken), {utf8_to_wide(entry.key)})};
    // Confirm rules this case out before it asks for a text, so the empty result with control 0 is
    // never shown.
    case form::OtherEntryProblem::none: break;
    }
    return {0, {}};
}

}  // namespace

bool edit_other_entry(BuilderWindow& builder, const std::optional<std::string>& old_key, form::OtherEntry& entry) {
    const auto show = [&](HWND dialog) {
        SetDlgItemTextW(dialog, TWB_OTHER_KEY, utf8_to_wide(entry.key).c_str());
        SetDlgItemTextW(dialog, TWB_OTHER_VALUE, utf8_to_wide(entry.value).c_str());
        // What the field shows of text that is not UTF-8 is replacements: an edit would write them.
        bool read_only = false;
        for (const auto& [id, text] : {std::pair{TWB_OTHER_KEY, &entry.key}, std::pair{TWB_OTHER_VALUE, &entry.value}}) {
            const bool utf8 = client::is_well_formed_utf8(*text);
            // Each field is locked by itself, so a key in valid UTF-8 can still be edited beside a
            // value that is not.
            SendDlgItemMessageW(dialog, id, EM_SETREADONLY, !utf8, 0);
            read_only = read_only || !utf8;
        }
        SetDlgItemTextW(dialog, TWB_OTHER_NOTE, read_only ? builder.text(Text::not_utf8_read_only) : L"");
    };
    const auto confirm = [&](HWND dialog) {
        // The pair is read into a separate object, so a refused attempt leaves the entry as it was
        // for the next one.
        const form::OtherEntry shown{edited_text(GetDlgItem(dialog, TWB_OTHER_KEY), entry.key),
                                     edited_text(GetDlgItem(dialog, TWB_OTHER_VALUE), entry.value)};
        const form::OtherEntryProblem problem = form::other_entry_problem(builder.form, old_key, shown);
        if (problem != form::OtherEntryProblem::none) {
            const auto [field, reason] = problem_text(builder, problem, shown);
            refuse_field(builder, dialog, field, reason);
            return false;
        }
        // Captured by reference, this is the caller's own entry; the page then stores it and finds
        // its row by the new key.
        entry = shown;
        return true;
    };
    return run_edit_dialog(
        builder, {TWB_OTHER_DIALOG,
                  Text::other_title,
                  {{TWB_LABEL(TWB_OTHER_KEY), Text::label_key}, {TWB_LABEL(TWB_OTHER_VALUE), Text::label_value}},
                  show,
                  confirm});
}

}  // namespace tessarwick::builder
