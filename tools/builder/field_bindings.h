/*
** The form's text fields and check boxes (those of the field table), each
** bound to one metadata key: a text field shown from the metadata document
** and every keystroke an edit of the key's line; a check box shown as the
** launcher reads its key and written only when the person clicks it.
*/
#pragma once

#include "builder/builder_window.h"
#include "builder/pages.h"

namespace tessarwick::builder {

// The text field of a control (of the field table); nullptr when it is none.
const BuilderField* binding_of_control(int id);

// Creates the page's text fields with their labels and its check boxes,
// in the table's order.
void create_fields(BuilderWindow& builder, HWND page, Page on);

// Places what create_fields made, one row each from `y` on; returns where
// the next row begins.
int place_fields(const PageLayout& layout, Page on, int y);

// Shows the page's fields: the key's value, or, when the key is absent,
// the launcher's default greyed in the empty field; a check box checked
// when the launcher takes its key for true.
void show_fields(BuilderWindow& builder, Page page);

// An edit of a bound field or a click of a check box; false when `id` is
// neither.
bool field_command(BuilderWindow& builder, int id, int code);

}  // namespace tessarwick::builder
