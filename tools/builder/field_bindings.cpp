/*
** An empty field removes its key, so the default applies (the launcher's,
** or for the version information's file names the client's own); the
** default is then shown as the field's cue.
*/
#include "builder/field_bindings.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/window_layout.h"
#include "client/text/text_escape.h"
#include "form/client_form.h"

#include <stdexcept>

namespace tessarwick::builder {
const BuilderField* binding_of_control(int id) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.id == id && is_text_field(field)) return &field;
    }
    return nullptr;
}

void create_fields(BuilderWindow& builder, HWND page, Page on) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.page != on || !is_text_field(field)) continue;
        create_field(builder, page, field.label, field.id, field.kind == FieldKind::number ? ES_NUMBER : 0);
    }
}

void show_fields(BuilderWindow& builder, Page page) {
    for (const BuilderField& field : kBuilderFields) {
        if (field.page != page || !is_text_field(field)) continue;
        const std::string key(key_name(field.key));
        HWND edit = control(builder, field.id);
        const auto found = builder.metadata.find(key);
        const bool absent = found == builder.metadata.end();
        const std::string value = absent ? std::string() : found->second;
        set_text(edit, utf8_to_wide(value));
        // Text that is not UTF-8 shows replaced: an edit would write the replacements.
        SendMessageW(edit, EM_SETREADONLY, !client::is_well_formed_utf8(value), 0);
        const std::string fallback = form::field_default(builder.form, builder.metadata, key);
        set_cue(edit, absent && !fallback.empty() ? platform::fill(builder.text(Text::default_value), {utf8_to_wide(fallback)}) : L"");
    }
}

bool field_command(BuilderWindow& builder, int id, int code) {
    const BuilderField* field = binding_of_control(id);
    if (field == nullptr) return false;
    if (code != EN_CHANGE || builder.filling) return true;
    const std::string key(key_name(field->key));
    const auto found = builder.metadata.find(key);
    const std::string text = edited_text(control(builder, id), found == builder.metadata.end() ? "" : found->second);
    try {
        form::set_field(builder.form, key, text);
    } catch (const std::invalid_argument&) {
        return true;  // a single-line field holds no line feed; nothing else is refused
    }
    field_changed(builder, key, text);
    return true;
}

}  // namespace tessarwick::builder
