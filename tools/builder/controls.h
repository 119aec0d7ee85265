/*
** Making and filling the window's controls: controls with the window's
** font, their text (UTF-16, from and to the form's UTF-8), sizes in
** device-independent units scaled to the window's DPI, and report lists
** filled in place.
*/
#pragma once

#include "builder/builder_window.h"
#include "package/wide_text.h"      // utf8_to_wide: the form's UTF-8 into the controls
#include "platform/wide_to_utf8.h"  // and back

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessarwick::builder {

std::wstring window_text(HWND control);

// Sets the text only when it differs, so an edit's caret stays put.
void set_text(HWND control, const std::wstring& text);

// The text of a control that shows `before` (UTF-8), as UTF-8: `before`
// itself, byte for byte, while the operator has not changed what it
// shows, so text that is not UTF-8 is never replaced by what the control
// made of it.
std::string edited_text(HWND control, const std::string& before);

// Text in the system's code page (ANSI) as UTF-8; none when it is not
// valid there.
std::optional<std::string> system_code_page_to_utf8(std::string_view text);

// Enables or disables a control. A control disabled while it has the
// focus first hands it on: to `neighbour`, or when none is given (or it
// is disabled too) to the next control in the tab order.
void enable(HWND control, bool enabled, HWND neighbour = nullptr);

// Device-independent units (1/96 inch) in pixels at the window's DPI.
int scale(const BuilderWindow& builder, int dips);

// Moves a control to a rectangle given in device-independent units.
void place(const BuilderWindow& builder, HWND control, int x, int y, int width, int height);

HWND create_label(BuilderWindow& builder, HWND parent, Text text, int id = -1);
HWND create_edit(BuilderWindow& builder, HWND parent, int id, DWORD style = 0);
HWND create_button(BuilderWindow& builder, HWND parent, int id, Text text, DWORD style = BS_PUSHBUTTON);
HWND create_combo(BuilderWindow& builder, HWND parent, int id, std::initializer_list<Text> items);

struct Column {
    Text title;
    int width;  // device-independent units
};

// `style` adds to the report list's own (LVS_OWNERDATA: the rows are asked for as they show).
HWND create_list(BuilderWindow& builder, HWND parent, int id, const std::vector<Column>& columns, DWORD style = 0);

// Widths in device-independent units again, after a change of DPI.
void scale_columns(const BuilderWindow& builder, HWND list, const std::vector<Column>& columns);

using Rows = std::vector<std::vector<std::wstring>>;

// Makes the list show `rows`, changing only the cells that differ, so the
// selection and the scroll position stay.
void fill_list(HWND list, const Rows& rows);

int selected_row(HWND list);  // -1 when none
void select_row(HWND list, int row);

// Shown in an empty edit when the key is absent: what the launcher uses.
void set_cue(HWND edit, const std::wstring& cue);

}  // namespace tessarwick::builder
