/*
** The modal dialogs that edit one row of a list (a route, another key):
** their layout comes from the resources, their texts from the language's
** table, and OK is taken only when what they show can be stored.
*/
#pragma once

#include "builder/builder_window.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace tessarwick::builder {

struct EditDialog {
    int resource;   // the dialog's layout
    Text title;
    std::initializer_list<std::pair<int, Text>> texts;  // the labels and buttons
    std::function<void(HWND)> show;     // fills the fields
    std::function<bool(HWND)> confirm;  // takes the fields; false keeps the dialog open
};

// True when the person confirmed.
bool run_edit_dialog(BuilderWindow& builder, const EditDialog& dialog);

// Says why the fields cannot be taken, and goes back to `field`, its text
// selected.
void refuse_field(const BuilderWindow& builder, HWND dialog, int field, const std::wstring& reason);

}  // namespace tessarwick::builder
