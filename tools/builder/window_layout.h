/*
** The main window's frame: its font and DPI, the tab control with one
** page per group of settings, the findings panel and the build bar, and
** where each of them goes for the window's size and DPI. Positions are in
** device-independent units (1/96 inch), scaled when they are applied.
*/
#pragma once

#include "builder/builder_window.h"
#include "builder/controls.h"

#include <initializer_list>

namespace tessarwick::builder {

inline constexpr int kLabelOffset = 10000;  // a field's label has the field's id plus this
inline constexpr int kMargin = 12;
inline constexpr int kGap = 8;
inline constexpr int kRowHeight = 23;
inline constexpr int kRowStep = 31;
inline constexpr int kButtonWidth = 96;

// The window's font for its current DPI.
void update_font(BuilderWindow& builder);

// Creates the tab control, the pages, the findings panel and the build bar.
void create_frame(BuilderWindow& builder);

// Places everything for the window's current size and DPI.
void layout_window(BuilderWindow& builder);

// The DPI changed (the window moved to another monitor, or the setting
// changed): new font, column widths, and the size Windows suggests.
void change_dpi(BuilderWindow& builder, UINT dpi, const RECT& suggested);

// The smallest size the layout fits in, in pixels.
SIZE minimum_window_size(const BuilderWindow& builder);

// The size of a window's client area in device-independent units.
SIZE client_dips(const BuilderWindow& builder, HWND window);

// A label and its field, made in this order so the label's mnemonic
// reaches the field.
HWND create_field(BuilderWindow& builder, HWND page, Text label, int id, DWORD style = 0);

// Places the label of field `id` and the field on one row at `y`; the
// field is `width` wide, or reaches the page's right margin when 0.
void place_field(BuilderWindow& builder, HWND page, int id, int y, int label_width, int width = 0);

// A list under its label at `top`, reaching `bottom_space` above the
// page's bottom, with `buttons` in a column to its right; the columns are
// scaled for the DPI. Returns where the list ends.
int place_list(BuilderWindow& builder, HWND page, int list, int top, int bottom_space,
               std::initializer_list<Column> columns, std::initializer_list<int> buttons);

// The buttons that act on the selected row are enabled only with one.
void enable_for_selection(BuilderWindow& builder, int list, std::initializer_list<int> buttons);

// The DPI of a window, where the system can tell it (Windows 10 and
// later), else that of the screen.
UINT window_dpi(HWND window);

}  // namespace tessarwick::builder
