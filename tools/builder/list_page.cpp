/*
** What the list pages share; each page says what a row is and how it is
** removed or edited. Their lists hold no text of their own: they ask for
** the rows they show (a file of 30,000 other keys shows at once), and
** showing the same rows again costs nothing.
*/
#include "builder/list_page.h"

#include "builder/control_ids.h"
#include "builder/message_boxes.h"
#include "builder/window_layout.h"

#include <commctrl.h>

#include <algorithm>

namespace tessarwick::builder {

// Creation order is tab order: the label comes directly before its list, so the label's mnemonic
// moves on to the list, and the buttons follow from top to bottom.
void create_list_page(BuilderWindow& builder, HWND page, const ListPage& list) {
    create_label(builder, page, list.label, TWB_LABEL(list.list));
    create_list(builder, page, list.list, list.columns, LVS_OWNERDATA);
    for (const auto& [id, text] : list.buttons) create_button(builder, page, id, text);
}

int place_list_page(const PageLayout& layout, const ListPage& list, int top, int bottom_space) {
    const int buttons_x = layout.width - kMargin - kButtonWidth;
    const int list_top = top + kRowHeight;
    const int buttons_bottom = list_top + static_cast<int>(list.buttons.size()) * kRowStep;
    // With a page height of 400, a bottom space of 100 and buttons ending at 250, the list ends at
    // 300; at a page height of 300 it ends at 250, level with the buttons.
    const int list_bottom = std::max(layout.height - bottom_space, buttons_bottom);
    layout.place(TWB_LABEL(list.list), kMargin, top, buttons_x - kMargin, kRowHeight);
    layout.place(list.list, kMargin, list_top, buttons_x - kGap - kMargin, list_bottom - list_top);
    scale_columns(layout.builder, layout.item(list.list), list.columns);
    int y = list_top;
    for (const auto& button : list.buttons) {
        layout.place(button.first, buttons_x, y, kButtonWidth, kRowHeight);
        y += kRowStep;
    }
    return list_bottom;
}

void show_list_rows(BuilderWindow& builder, const ListPage& list, const Rows& rows) {
    Rows& shown = builder.list_rows[list.list];
    if (rows != shown) {
        // The rows are stored before the count is set, because the list's requests for text are
        // answered from them.
        shown = rows;
        HWND view = control(builder, list.list);
        ListView_SetItemCountEx(view, static_cast<int>(rows.size()), LVSICF_NOSCROLL);
        // An edit can change a cell and leave the count as it was, so the view is repainted
        // whatever the count.
        InvalidateRect(view, nullptr, FALSE);
    }
    enable_row_controls(builder, list);
}

void enable_row_controls(BuilderWindow& builder, const ListPage& list) {
    HWND rows = control(builder, list.list);
    const bool selected = selected_row(rows) >= 0;
    for (const int id : list.row_controls) enable(control(builder, id), selected, rows);
}

void remove_selected_row(BuilderWindow& builder, const ListPage& list) {
    HWND rows = control(builder, list.list);
    const int selected = selected_row(rows);
    const Rows& shown = builder.list_rows[list.list];
    if (selected < 0 || static_cast<std::size_t>(selected) >= shown.size()) return;
    const std::wstring name = L"\"" + shown[static_cast<std::size_t>(selected)].front() + L"\"";
    if (ask(builder, platform::fill(builder.text(list.removal), {name}), MB_YESNO) != IDYES) return;
    // The order matters: form_changed shows the pages again after the removal, so the count read
    // next is the new one. Removing row 4 of 0 to 4 leaves four rows and selects row 3; removing
    // row 1 selects the row that moved up into 1.
    list.remove(builder, selected);
    form_changed(builder);
    select_row(rows, std::min(selected, ListView_GetItemCount(rows) - 1));
}

bool list_page_notify(BuilderWindow& builder, const ListPage& list, const NMHDR& header) {
    // Once the identifier matches, the result is true even for codes not handled here, which ends
    // the main window's search through the pages.
    if (header.idFrom != static_cast<UINT_PTR>(list.list)) return false;
    switch (header.code) {
    case LVN_ITEMCHANGED: enable_row_controls(builder, list); break;
    case LVN_ITEMACTIVATE: {
        const int selected = selected_row(header.hwndFrom);
        if (list.activate != nullptr && selected >= 0) list.activate(builder, selected);
        break;
    }
    case LVN_GETDISPINFOW: {
        // The list reads its answer from the structure it sent, so the const is cast away to write
        // into it.
        LVITEMW& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
        const Rows& rows = builder.list_rows[list.list];
        const auto row = static_cast<std::size_t>(item.iItem), column = static_cast<std::size_t>(item.iSubItem);
        if ((item.mask & LVIF_TEXT) && row < rows.size() && column < rows[row].size() && item.cchTextMax > 0) {
            // The copy is cut to the list's buffer, terminator included: a size of 260 takes at
            // most 259 characters.
            lstrcpynW(item.pszText, rows[row][column].c_str(), item.cchTextMax);
        }
        break;
    }
    case LVN_KEYDOWN:
        if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE) remove_selected_row(builder, list);
        break;
    default: break;
    }
    return true;
}

}  // namespace tessarwick::builder
