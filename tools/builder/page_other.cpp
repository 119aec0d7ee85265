/*
** The page of other keys: every metadata entry the form has no field for
** (unknown keys, misspelt ones, keys behind a byte-order mark), kept in
** its line and edited as key and value.
*/
#include "builder/builder_window.h"
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/other_entry_dialog.h"
#include "builder/window_layout.h"

#include <commctrl.h>

#include <algorithm>

namespace tessarwick::builder {
namespace {

const std::initializer_list<Column> kColumns = {{Text::column_key, 220}, {Text::column_value, 360}};

std::optional<form::OtherEntry> selected_entry(const BuilderWindow& builder) {
    const int selected = selected_row(control(builder, TWB_OTHERS));
    const std::vector<form::OtherEntry> entries = form::other_entries(builder.form);
    if (selected < 0 || selected >= static_cast<int>(entries.size())) return std::nullopt;
    return entries[static_cast<std::size_t>(selected)];
}

void select_key(BuilderWindow& builder, const std::string& key) {
    const std::vector<form::OtherEntry> entries = form::other_entries(builder.form);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == key) select_row(control(builder, TWB_OTHERS), static_cast<int>(i));
    }
}

void add_entry(BuilderWindow& builder) {
    form::OtherEntry entry;
    if (!edit_other_entry(builder, std::nullopt, entry)) return;
    form::put_other_entry(builder.form, std::nullopt, entry);
    form_changed(builder);
    select_key(builder, entry.key);
}

void edit_entry(BuilderWindow& builder) {
    std::optional<form::OtherEntry> entry = selected_entry(builder);
    if (!entry) return;
    const std::optional<std::string> old_key = entry->key;
    if (!edit_other_entry(builder, old_key, *entry)) return;
    form::put_other_entry(builder.form, old_key, *entry);
    form_changed(builder);
    select_key(builder, entry->key);
}

void remove_entry(BuilderWindow& builder) {
    HWND list = control(builder, TWB_OTHERS);
    const int selected = selected_row(list);
    const std::optional<form::OtherEntry> entry = selected_entry(builder);
    if (!entry) return;
    form::remove_other_entry(builder.form, entry->key);
    form_changed(builder);
    select_row(list, std::min(selected, ListView_GetItemCount(list) - 1));
}

void enable_buttons(BuilderWindow& builder) {
    enable_for_selection(builder, TWB_OTHERS, {TWB_OTHER_EDIT, TWB_OTHER_REMOVE});
}

}  // namespace

void create_other_page(BuilderWindow& builder, HWND page) {
    create_label(builder, page, Text::label_other, TWB_OTHERS + kLabelOffset);
    create_list(builder, page, TWB_OTHERS, kColumns);
    create_button(builder, page, TWB_OTHER_ADD, Text::button_add);
    create_button(builder, page, TWB_OTHER_EDIT, Text::button_edit);
    create_button(builder, page, TWB_OTHER_REMOVE, Text::button_remove);
}

void layout_other_page(BuilderWindow& builder, HWND page) {
    place_list(builder, page, TWB_OTHERS, kMargin, kMargin, kColumns, {TWB_OTHER_ADD, TWB_OTHER_EDIT, TWB_OTHER_REMOVE});
}

void show_other(BuilderWindow& builder) {
    Rows rows;
    for (const form::OtherEntry& entry : form::other_entries(builder.form)) {
        rows.push_back({utf8_to_wide(entry.key), utf8_to_wide(entry.value)});
    }
    fill_list(control(builder, TWB_OTHERS), rows);
    enable_buttons(builder);
}

bool other_command(BuilderWindow& builder, int id, int code) {
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_OTHER_ADD: add_entry(builder); return true;
    case TWB_OTHER_EDIT: edit_entry(builder); return true;
    case TWB_OTHER_REMOVE: remove_entry(builder); return true;
    default: return false;
    }
}

bool other_notify(BuilderWindow& builder, const NMHDR& header) {
    if (header.idFrom != TWB_OTHERS) return false;
    if (header.code == LVN_ITEMCHANGED) enable_buttons(builder);
    if (header.code == LVN_ITEMACTIVATE) edit_entry(builder);
    return true;
}

}  // namespace tessarwick::builder
