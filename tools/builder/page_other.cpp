/*
** The page of other keys: every metadata entry the form has no field for
** (unknown keys, misspelt ones, keys behind a byte-order mark), kept in
** its line and edited as key and value.
*/
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/list_page.h"
#include "builder/other_entry_dialog.h"
#include "builder/window_layout.h"

namespace tessarwick::builder {
namespace {

// Lists the entries outside the form's own fields and lets them be added, edited and removed. Each
// operation reads the list of entries from the form afresh and works on a copy, so the form
// changes only when an entry is put or removed. The table's row index is used as an index into
// that list, which is why show_page must keep its order. After a put, form_changed comes first and
// the row is then found by its key.
std::optional<form::OtherEntry> entry_at(const BuilderWindow& builder, int index) {
    const std::vector<form::OtherEntry> entries = form::other_entries(builder.form);
    if (index < 0 || index >= static_cast<int>(entries.size())) return std::nullopt;
    return entries[static_cast<std::size_t>(index)];
}

// Searches by key instead of reusing the old index, since a new entry has none and an edited one
// may have a new key.
void select_key(BuilderWindow& builder, const std::string& key) {
    const std::vector<form::OtherEntry> entries = form::other_entries(builder.form);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key == key) select_row(control(builder, TWB_OTHERS), static_cast<int>(i));
    }
}

void add_entry(BuilderWindow& builder) {
    form::OtherEntry entry;
    // A dialog that is not confirmed ends here, before anything has reached the form.
    if (!edit_other_entry(builder, std::nullopt, entry)) return;
    form::put_other_entry(builder.form, std::nullopt, entry);
    form_changed(builder);
    select_key(builder, entry.key);
}

void edit_entry(BuilderWindow& builder, int index) {
    std::optional<form::OtherEntry> entry = entry_at(builder, index);
    if (!entry) return;
    // The dialog writes the new key into the entry, so the old one is saved first. If colour
    // becomes color, the form is told to replace colour; if only the value changes, both keys are
    // equal.
    const std::optional<std::string> old_key = entry->key;
    if (!edit_other_entry(builder, old_key, *entry)) return;
    form::put_other_entry(builder.form, old_key, *entry);
    form_changed(builder);
    select_key(builder, entry->key);
}

void remove_entry(BuilderWindow& builder, int index) {
    // An index outside the list gives no entry, and nothing is removed.
    if (const std::optional<form::OtherEntry> entry = entry_at(builder, index)) {
        form::remove_other_entry(builder.form, entry->key);
    }
}

// Removing and editing are handed to the shared list code as callbacks that take a row index.
const ListPage kOthers = {
    TWB_OTHERS,
    Text::label_other,
    {{Text::column_key, 220}, {Text::column_value, 360}},
    {{TWB_OTHER_ADD, Text::button_add}, {TWB_OTHER_EDIT, Text::button_edit}, {TWB_OTHER_REMOVE, Text::button_remove}},
    {TWB_OTHER_EDIT, TWB_OTHER_REMOVE},
    Text::remove_key,
    remove_entry,
    edit_entry,
};

void create_page(BuilderWindow& builder, HWND page) {
    create_list_page(builder, page, kOthers);
}

int layout_page(const PageLayout& layout) {
    return place_list_page(layout, kOthers, kMargin, kMargin) + kMargin;
}

void show_page(BuilderWindow& builder) {
    Rows rows;
    for (const form::OtherEntry& entry : form::other_entries(builder.form)) {
        // These texts are for display only. An edit fetches the entry's bytes from the form by
        // index, so a conversion that loses something here does no harm to the stored entry.
        rows.push_back({utf8_to_wide(entry.key), utf8_to_wide(entry.value)});
    }
    show_list_rows(builder, kOthers, rows);
}

bool page_command(BuilderWindow& builder, int id, int code) {
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_OTHER_ADD: add_entry(builder); return true;
    case TWB_OTHER_EDIT: edit_entry(builder, selected_row(control(builder, TWB_OTHERS))); return true;
    // Removal goes through the shared list code, which reaches remove_entry through kOthers.
    case TWB_OTHER_REMOVE: remove_selected_row(builder, kOthers); return true;
    default: return false;
    }
}

bool page_notify(BuilderWindow& builder, const NMHDR& header) {
    return list_page_notify(builder, kOthers, header);
}

}  // namespace

const PageOperations kOtherPage = {Page::other, Text::tab_other, create_page, layout_page,
                                   show_page,   page_command,    page_notify};

}  // namespace tessarwick::builder
