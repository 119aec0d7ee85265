/*
** The Builder's field table: each metadata key the form shows, with the
** control that shows it, its page, its label and its kind. The text
** fields' bindings, the findings panel's way to a key and the groups of
** texts shown together (in the tests) all come from here. The table is
** plain data, so native tests read it too.
**
** To add a field: its control id in control_ids.h; its label in Text
** (texts.h) and in both languages (texts_en.cpp, texts_zh.cpp); its row
** here, in the order of the page and of form::kFormOrder (form_keys.h),
** where a new key goes too. A text field or check box is then
** created, placed, shown and written from this row (field_bindings.cpp),
** after what its page places above it; a choice is its page's own to
** create, show and write (page_*.cpp). A key with no field of its own is
** named in form::kKeysWithoutField and is edited under "Other keys"; the
** compiler refuses a key in neither.
*/
#pragma once

#include "builder/control_ids.h"
#include "builder/texts.h"
#include "config/metadata_keys.h"
#include "form/form_keys.h"

#include <cstddef>
#include <string_view>

namespace tessarwick::builder {

// The pages, in the order of their tabs.
enum class Page { identity, startup, network, programs, other, count };
inline constexpr int kPageCount = static_cast<int>(Page::count);

enum class FieldKind {
    text,    // a single-line field, its text the key's value
    number,  // a text field that takes only digits
    choice,  // radio buttons or a list: one control of several per key
    check,   // a check box for a true/false key
};

struct BuilderField {
    int id;
    MetadataKey key;
    Page page;
    Text label;
    FieldKind kind;
};

// clang-format off
inline constexpr BuilderField kBuilderFields[] = {
    {TWB_PRODUCT_NAME,  MetadataKey::product_name,      Page::identity, Text::label_product_name,  FieldKind::text},
    {TWB_VERSION,       MetadataKey::version,           Page::identity, Text::label_version,       FieldKind::text},
    {TWB_COMPANY,       MetadataKey::company_name,      Page::identity, Text::label_company,       FieldKind::text},
    {TWB_DESCRIPTION,   MetadataKey::file_description,  Page::identity, Text::label_description,   FieldKind::text},
    {TWB_COPYRIGHT,     MetadataKey::copyright,         Page::identity, Text::label_copyright,     FieldKind::text},
    {TWB_ORIGINAL_NAME, MetadataKey::original_filename, Page::identity, Text::label_original_name, FieldKind::text},
    {TWB_INTERNAL_NAME, MetadataKey::internal_name,     Page::identity, Text::label_internal_name, FieldKind::text},
    {TWB_OUTPUT_NAME,   MetadataKey::output_name,       Page::identity, Text::label_output_name,   FieldKind::text},
    {TWB_MODE_CLASSIC,  MetadataKey::native_mode,       Page::startup,  Text::mode_classic,        FieldKind::choice},
    {TWB_MODE_NATIVE,   MetadataKey::native_mode,       Page::startup,  Text::mode_native,         FieldKind::choice},
    {TWB_START_ORDER,   MetadataKey::launch_order,      Page::startup,  Text::label_start_order,   FieldKind::choice},
    {TWB_PAUSE,         MetadataKey::shield_wait_ms,    Page::startup,  Text::label_pause,         FieldKind::number},
    {TWB_SHIELD_NAME,   MetadataKey::shield_name,       Page::startup,  Text::label_shield,        FieldKind::text},
    {TWB_SHIELD_ARGS,   MetadataKey::shield_args,       Page::startup,  Text::label_shield_args,   FieldKind::text},
    {TWB_LAUNCHER_NAME, MetadataKey::launcher_name,     Page::startup,  Text::label_launcher,      FieldKind::text},
    {TWB_LAUNCHER_ARGS, MetadataKey::launcher_args,     Page::startup,  Text::label_launcher_args, FieldKind::text},
    {TWB_AGENT_NAME,    MetadataKey::agent_name,        Page::startup,  Text::label_agent,         FieldKind::text},
    {TWB_AGENT_ENABLED, MetadataKey::agent_enabled,     Page::startup,  Text::agent_enabled,       FieldKind::check},
    {TWB_CLEANUP,       MetadataKey::cleanup,           Page::startup,  Text::cleanup,             FieldKind::check},
    {TWB_NODES,         MetadataKey::nodes,             Page::network,  Text::label_nodes,         FieldKind::text},
};
// clang-format on

// Whether the field's text is the key's value, bound keystroke by keystroke.
constexpr bool is_text_field(const BuilderField& field) {
    return field.kind == FieldKind::text || field.kind == FieldKind::number;
}

namespace field_table_detail {

// The rows' keys, one run of rows per key (a choice has a row per
// control), are the form's keys in the form's order: so every key the
// launcher reads has a field here or is named in form::kKeysWithoutField.
constexpr bool follows_the_form_order() {
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(kBuilderFields); ++i) {
        if (i > 0 && kBuilderFields[i].key == kBuilderFields[i - 1].key) continue;
        if (next == std::size(form::kFormOrder) || kBuilderFields[i].key != form::kFormOrder[next]) return false;
        ++next;
    }
    return next == std::size(form::kFormOrder);
}
static_assert(follows_the_form_order(),
              "kBuilderFields has the keys of form::kFormOrder in its order; form::kKeysWithoutField names the others");

}  // namespace field_table_detail

// The first field of the key of that name (route and other keys have none).
constexpr const BuilderField* field_of_key(std::string_view name) {
    for (const BuilderField& field : kBuilderFields) {
        if (key_name(field.key) == name) return &field;
    }
    return nullptr;
}

}  // namespace tessarwick::builder
