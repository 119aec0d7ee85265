/*
** The form's text fields, each bound to one metadata key: shown from the
** metadata document, and every keystroke an edit of the key's line.
*/
#pragma once

#include "builder/builder_window.h"

#include <string_view>

namespace tessarwick::builder {

struct FieldBinding {
    int id;
    std::string_view key;
    Page page;
};

// The binding of a control, or of a key; nullptr when there is none.
const FieldBinding* binding_of_control(int id);
const FieldBinding* binding_of_key(std::string_view key);

// Shows the page's fields: the key's value, or, when the key is absent,
// the launcher's default greyed in the empty field.
void show_fields(BuilderWindow& builder, Page page);

// An edit of a bound field; false when `id` is not one.
bool field_command(BuilderWindow& builder, int id, int code);

}  // namespace tessarwick::builder
