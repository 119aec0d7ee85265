/*
** The pages built around a list (routes, programs, other keys): the list
** under its label, with a column of buttons at its right. The controls
** that act on the selected row are enabled only while a row is selected,
** and hand the focus to the list when they are disabled under it; Enter
** or a double click on a row edits it, Delete removes it.
*/
#pragma once

#include "builder/controls.h"
#include "builder/pages.h"

#include <utility>
#include <vector>

namespace tessarwick::builder {

struct ListPage {
    int list;
    Text label;
    std::vector<Column> columns;
    std::vector<std::pair<int, Text>> buttons;  // the column at the right, top to bottom
    std::vector<int> row_controls;              // act on the selected row
    Text removal;  // the question before a row is removed, {1} its first cell
    void (*remove)(BuilderWindow& builder, int row);
    void (*activate)(BuilderWindow& builder, int row);  // null: rows are not edited
};

void create_list_page(BuilderWindow& builder, HWND page, const ListPage& list);

// The list under its label at `top`, reaching `bottom_space` above the
// page's bottom, but never shorter than its column of buttons. Returns
// where the list ends.
int place_list_page(const PageLayout& layout, const ListPage& list, int top, int bottom_space);

// The list shows `rows`; the row controls follow the selection.
void show_list_rows(BuilderWindow& builder, const ListPage& list, const Rows& rows);

void enable_row_controls(BuilderWindow& builder, const ListPage& list);

// Removes the selected row once the operator agrees (Delete and Remove act
// at once otherwise, with no way back), and selects the row that takes its
// place.
void remove_selected_row(BuilderWindow& builder, const ListPage& list);

// The list's notifications: a new selection, Enter or a double click, the
// Delete key. False when the notification is not the list's.
bool list_page_notify(BuilderWindow& builder, const ListPage& list, const NMHDR& header);

}  // namespace tessarwick::builder
