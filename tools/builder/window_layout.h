/*
** The main window's frame: its font and DPI, the tab control with one
** page per group of settings, the findings panel and the build bar, and
** where each of them goes for the window's size and DPI. Positions are in
** device-independent units (1/96 inch), scaled when they are applied. A
** page too small for its controls scrolls.
*/
#pragma once

#include "builder/builder_window.h"
#include "builder/controls.h"

namespace tessarwick::builder {

inline constexpr int kMargin = 12;
inline constexpr int kGap = 8;
inline constexpr int kRowHeight = 23;
inline constexpr int kRowStep = 31;
inline constexpr int kButtonWidth = 96;

// The window's font for its current DPI, and the label column measured in it.
void update_font(BuilderWindow& builder);

// Creates the tab control, the pages, the findings panel and the build bar.
void create_frame(BuilderWindow& builder);

// Places everything for the window's current size and DPI.
void layout_window(BuilderWindow& builder);

// The DPI changed (the window moved to another monitor, or the setting
// changed): new font, column widths, and the size Windows suggests.
void change_dpi(BuilderWindow& builder, UINT dpi, const RECT& suggested);

// The smallest size the layout fits in, in pixels: small enough for a
// 1366x768 screen at up to 150 % and a 1920x1080 screen at 150 %, as the
// pages scroll.
SIZE minimum_window_size(const BuilderWindow& builder);

// The size of a window's client area in device-independent units.
SIZE client_dips(const BuilderWindow& builder, HWND window);

// A label in the label column and its field, made in this order so the
// label's mnemonic reaches the field; the label's id is TWB_LABEL(id).
HWND create_field(BuilderWindow& builder, HWND page, Text label, int id, DWORD style = 0);

// A label in the label column for a control that is not a text field.
HWND create_column_label(BuilderWindow& builder, HWND page, Text label, int id);

// Scrolling a page: a scroll bar's request (WM_VSCROLL's code), or so
// that `control` shows whole.
void scroll_page(BuilderWindow& builder, HWND page, int code);
void scroll_into_view(BuilderWindow& builder, HWND control);

// The DPI of a window, where the system can tell it (Windows 10 and
// later), else that of the screen.
UINT window_dpi(HWND window);

}  // namespace tessarwick::builder
