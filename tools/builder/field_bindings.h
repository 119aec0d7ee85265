/*
** The form's text fields (those of the field table), each bound to one
** metadata key: shown from the metadata document, and every keystroke an
** edit of the key's line.
*/
#pragma once

#include "builder/builder_window.h"

namespace tessarwick::builder {

// The text field of a control (of the field table); nullptr when it is none.
const BuilderField* binding_of_control(int id);

// Creates the page's text fields with their labels, in the table's order.
void create_fields(BuilderWindow& builder, HWND page, Page on);

// Shows the page's fields: the key's value, or, when the key is absent,
// the launcher's default greyed in the empty field.
void show_fields(BuilderWindow& builder, Page page);

// An edit of a bound field; false when `id` is not one.
bool field_command(BuilderWindow& builder, int id, int code);

}  // namespace tessarwick::builder
