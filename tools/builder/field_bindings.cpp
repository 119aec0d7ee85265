/*
** An empty field removes its key, so the default applies (the launcher's,
** or for the version information's file names the client's own); the
** default is then shown as the field's cue.
*/
#include "builder/field_bindings.h"

#include "builder/control_ids.h"
#include "builder/controls.h"
#include "client/text_escape.h"
#include "config/metadata_keys.h"
#include "form/client_form.h"

#include <stdexcept>

namespace tessarwick::builder {
namespace {

constexpr FieldBinding kBindings[] = {
    {TWB_PRODUCT_NAME, key_name(MetadataKey::product_name), Page::identity},
    {TWB_VERSION, key_name(MetadataKey::version), Page::identity},
    {TWB_COMPANY, key_name(MetadataKey::company_name), Page::identity},
    {TWB_DESCRIPTION, key_name(MetadataKey::file_description), Page::identity},
    {TWB_COPYRIGHT, key_name(MetadataKey::copyright), Page::identity},
    {TWB_ORIGINAL_NAME, key_name(MetadataKey::original_filename), Page::identity},
    {TWB_INTERNAL_NAME, key_name(MetadataKey::internal_name), Page::identity},
    {TWB_OUTPUT_NAME, key_name(MetadataKey::output_name), Page::identity},
    {TWB_PAUSE, key_name(MetadataKey::shield_wait_ms), Page::startup},
    {TWB_SHIELD_NAME, key_name(MetadataKey::shield_name), Page::startup},
    {TWB_SHIELD_ARGS, key_name(MetadataKey::shield_args), Page::startup},
    {TWB_LAUNCHER_NAME, key_name(MetadataKey::launcher_name), Page::startup},
    {TWB_LAUNCHER_ARGS, key_name(MetadataKey::launcher_args), Page::startup},
    {TWB_AGENT_NAME, key_name(MetadataKey::agent_name), Page::startup},
    {TWB_NODES, key_name(MetadataKey::nodes), Page::network},
};

}  // namespace

const FieldBinding* binding_of_control(int id) {
    for (const FieldBinding& binding : kBindings) {
        if (binding.id == id) return &binding;
    }
    return nullptr;
}

const FieldBinding* binding_of_key(std::string_view key) {
    for (const FieldBinding& binding : kBindings) {
        if (binding.key == key) return &binding;
    }
    return nullptr;
}

void show_fields(BuilderWindow& builder, Page page) {
    for (const FieldBinding& binding : kBindings) {
        if (binding.page != page) continue;
        HWND edit = control(builder, binding.id);
        const auto found = builder.metadata.find(binding.key);
        const bool absent = found == builder.metadata.end();
        const std::string value = absent ? std::string() : found->second;
        set_text(edit, utf8_to_wide(value));
        // Text that is not UTF-8 shows replaced: an edit would write the replacements.
        SendMessageW(edit, EM_SETREADONLY, !client::is_well_formed_utf8(value), 0);
        const std::string fallback = form::field_default(builder.form, builder.metadata, binding.key);
        set_cue(edit, absent && !fallback.empty() ? format(builder.text(Text::default_value), {utf8_to_wide(fallback)}) : L"");
    }
}

bool field_command(BuilderWindow& builder, int id, int code) {
    const FieldBinding* binding = binding_of_control(id);
    if (binding == nullptr) return false;
    if (code != EN_CHANGE || builder.filling) return true;
    const std::string key(binding->key);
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
