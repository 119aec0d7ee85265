/*
** An empty field removes its key, so the default applies (the launcher's,
** or for the version information's file names the client's own); the
** default is then shown as the field's cue.
*/
#include "builder/field_bindings.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/window_layout.h"
#include "client/checks/launch_settings.h"
#include "client/text/text_escape.h"
#include "form/client_form.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

constexpr int kNumberWidth = 120;

// Matches check rows only. The id of a text field or of a choice gives nullptr, so field_command
// goes on to binding_of_control.
const BuilderField* check_box_of_control(int id) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.id == id && field.kind == FieldKind::check) return &field;
    }
    return nullptr;
}

void show_check_box(BuilderWindow& builder, const BuilderField& field) {
    const bool on = client::switch_on(builder.metadata, field.key);
    SendMessageW(control(builder, field.id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The style is BS_AUTOCHECKBOX, so the box has already toggled when BN_CLICKED arrives: the state
// read here is the new one, to be stored as it is.
void check_box_clicked(BuilderWindow& builder, const BuilderField& field) {
    const bool on = SendMessageW(control(builder, field.id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    form::set_switch(builder.form, key_name(field.key), on);
    form_changed(builder);
}

}  // namespace

const BuilderField* binding_of_control(int id) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.id == id && is_text_field(field)) return &field;
    }
    return nullptr;
}

void create_fields(BuilderWindow& builder, HWND page, Page on) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.page != on || field.kind == FieldKind::choice) continue;
        if (field.kind == FieldKind::check) {
            create_button(builder, page, field.id, field.label, BS_AUTOCHECKBOX);
            continue;
        }
        create_field(builder, page, field.label, field.id, field.kind == FieldKind::number ? ES_NUMBER : 0);
    }
}

// Skips the same rows as create_fields, so each control made there gets one row here and no gap is
// left for a choice. The startup page has eleven rows in the table, three of them choices, so the
// result is y + 8 * kRowStep.
int place_fields(const PageLayout& layout, Page on, int y) {
    const int x = layout.field_x();
    for (const BuilderField& field : kBuilderFields) {
        if (field.page != on || field.kind == FieldKind::choice) continue;
        if (field.kind == FieldKind::check) {
            // A check box carries its own label, so it starts in the column of the fields and runs
            // to the right margin.
            layout.place(field.id, x, y, layout.width - kMargin - x, kRowHeight);
        } else {
            layout.field(field.id, y, field.kind == FieldKind::number ? kNumberWidth : 0);
        }
        y += kRowStep;
    }
    return y;
}

void show_fields(BuilderWindow& builder, Page page) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.page != page || field.kind == FieldKind::choice) continue;
        if (field.kind == FieldKind::check) {
            show_check_box(builder, field);
            continue;
        }
        const std::string key(key_name(field.key));
        HWND edit = control(builder, field.id);
        const auto found = builder.metadata.find(key);
        // An absent key and a key with an empty value both show an empty field, but only the
        // absent one gets the default as its cue.
        const bool absent = found == builder.metadata.end();
        const std::string value = absent ? std::string() : found->second;
        // Setting the text of a single-line edit sends EN_CHANGE, which field_command ignores only
        // while builder.filling is set. Filled without that flag, the field's text would be taken
        // for typing.
        set_text(edit, utf8_to_wide(value));
        // Text that is not UTF-8 shows replaced: an edit would write the replacements.
        SendMessageW(edit, EM_SETREADONLY, !client::is_well_formed_utf8(value), 0);
        const std::string fallback = form::field_default(builder.form, builder.metadata, key);
        // The cue is set in either case: the empty one clears a default left from when the key was
        // absent.
        set_cue(edit, absent && !fallback.empty() ? platform::fill(builder.text(Text::default_value), {utf8_to_wide(fallback)}) : L"");
    }
}

bool field_command(BuilderWindow& builder, int id, int code) {
    // Notifications of a check box other than a click count as handled but write nothing, so a key
    // is not added to the metadata just because its box was shown or focused.
    if (const BuilderField* check_box = check_box_of_control(id)) {
        if (code == BN_CLICKED && !builder.filling) check_box_clicked(builder, *check_box);
        return true;
    }
    const BuilderField* field = binding_of_control(id);
    if (field == nullptr) return false;
    // True here means that the control is one of ours, not that something changed: focus
    // notifications end here, and so does the EN_CHANGE caused by filling the field.
    if (code != EN_CHANGE || builder.filling) return true;
    const std::string key(key_name(field->key));
    const auto found = builder.metadata.find(key);
    const std::string text = edited_text(control(builder, id), found == builder.metadata.end() ? "" : found->second);
    try {
        form::set_field(builder.form, key, text);
    } catch (const std::invalid_argument&) {
        return true;  // a single-line field holds no line feed; nothing else is refused
    }
    // Reached only when set_field took the text, so a refused edit is not announced as a change.
    field_changed(builder, key, text);
    return true;
}

}  // namespace tessarwick::builder
