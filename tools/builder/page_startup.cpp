/*
** The start-up page: the mode, which program starts first and how, the
** agent and the cleanup. The mode and the order are shown as the launcher
** reads them, and written only when the person changes them; the fields
** and switches are the field table's.
*/
#include "builder/control_ids.h"
#include "builder/controls.h"
#include "builder/field_bindings.h"
#include "builder/pages.h"
#include "builder/window_layout.h"

#include "client/checks/launch_settings.h"
#include "config/metadata_keys.h"

namespace tessarwick::builder {
namespace {

// Shows and sets how the launcher starts. The mode and the start order have their own controls and
// handlers here, while the remaining settings go through the shared field bindings. show_page
// reads both through client::interpret_settings, and a choice by the person is written to the form
// under its metadata key, followed by form_changed. While controls are being filled, the handlers
// for mode and order are not reached.
constexpr int kOrderWidth = 260;

// Setting one radio button this way does not clear its neighbour, so show_page sets both.
void check(HWND button, bool on) {
    SendMessageW(button, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void set_mode(BuilderWindow& builder, bool native) {
    // Compares with the mode as interpreted, not with the stored text. Clicking the mode already
    // in force writes nothing, so an entry that merely reads the same is not rewritten.
    if (client::interpret_settings(builder.metadata).native_mode == native) return;
    form::set_switch(builder.form, key_name(MetadataKey::native_mode), native);
    form_changed(builder);
}

void set_start_order(BuilderWindow& builder) {
    // Index 1 is the launcher and index 0 the shield, as create_page lists them. An answer of -1
    // counts as shield first.
    const bool launcher_first = SendMessageW(control(builder, TWB_START_ORDER), CB_GETCURSEL, 0, 0) == 1;
    form::set_field(builder.form, key_name(MetadataKey::launch_order), launcher_first ? kLauncherFirst : kShieldFirst);
    form_changed(builder);
}

void create_page(BuilderWindow& builder, HWND page) {
    create_column_label(builder, page, Text::label_mode, TWB_LABEL(TWB_MODE_CLASSIC));
    // WS_GROUP starts the group in which Windows clears the other automatic radio button when one
    // is clicked.
    create_button(builder, page, TWB_MODE_CLASSIC, Text::mode_classic, BS_AUTORADIOBUTTON | WS_GROUP);
    create_button(builder, page, TWB_MODE_NATIVE, Text::mode_native, BS_AUTORADIOBUTTON);
    // The label after the radio buttons ends their group, for the arrow keys.
    HWND order_label = create_column_label(builder, page, Text::label_start_order, TWB_LABEL(TWB_START_ORDER));
    SetWindowLongPtrW(order_label, GWL_STYLE, GetWindowLongPtrW(order_label, GWL_STYLE) | WS_GROUP);
    create_combo(builder, page, TWB_START_ORDER, {Text::order_shield_first, Text::order_launcher_first});
    create_fields(builder, page, Page::startup);
}

int layout_page(const PageLayout& layout) {
    const int x = layout.field_x();
    const int width = layout.width - kMargin - x;
    int y = kMargin;
    layout.place(TWB_LABEL(TWB_MODE_CLASSIC), kMargin, y, layout.builder.label_width, kRowHeight);
    layout.place(TWB_MODE_CLASSIC, x, y, width, kRowHeight);
    // One row height, not a full row step, keeps the two radio buttons close together as one
    // choice.
    layout.place(TWB_MODE_NATIVE, x, y += kRowHeight, width, kRowHeight);
    y += kRowStep;
    layout.place(TWB_LABEL(TWB_START_ORDER), kMargin, y, layout.builder.label_width, kRowHeight);
    // The 200 includes the dropped list, not just the closed field.
    layout.place(TWB_START_ORDER, x, y, kOrderWidth, 200);
    // place_fields answers with the row after the last field, so one step back gives the last row
    // itself, from which the page's height is measured.
    const int last_row = place_fields(layout, Page::startup, y + kRowStep) - kRowStep;
    return last_row + kRowHeight + kMargin;
}

void show_page(BuilderWindow& builder) {
    show_fields(builder, Page::startup);
    // Interpreted once, so the mode and the order shown come from the same reading of the
    // metadata.
    const client::LaunchSettings settings = client::interpret_settings(builder.metadata);
    check(control(builder, TWB_MODE_CLASSIC), !settings.native_mode);
    check(control(builder, TWB_MODE_NATIVE), settings.native_mode);
    SendMessageW(control(builder, TWB_START_ORDER), CB_SETCURSEL, settings.classic.launcher_first ? 1 : 0, 0);
}

bool page_command(BuilderWindow& builder, int id, int code) {
    if (field_command(builder, id, code)) return true;
    // Stops the page's own filling from being written back as a choice; the bound fields were
    // already offered the command above.
    if (builder.filling) return false;
    if (id == TWB_START_ORDER && code == CBN_SELCHANGE) {
        set_start_order(builder);
        return true;
    }
    if (code != BN_CLICKED) return false;
    switch (id) {
    case TWB_MODE_CLASSIC: set_mode(builder, false); return true;
    case TWB_MODE_NATIVE: set_mode(builder, true); return true;
    default: return false;
    }
}

}  // namespace

// With no list on this page, the slot for notifications stays empty.
const PageOperations kStartupPage = {Page::startup, Text::tab_startup, create_page, layout_page,
                                     show_page,     page_command,      nullptr};

}  // namespace tessarwick::builder
