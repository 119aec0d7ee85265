/*
** Every control is made here, so each gets the window's font, a tab stop
** where a person would tab to it, and text from the language's table.
*/
#include "builder/controls.h"

#include <commctrl.h>

namespace tessarwick::builder {
namespace {

// Makes a child window at a placeholder size of 10 by 10 pixels; place() gives it its real
// rectangle. For a WS_CHILD window the menu parameter carries the control's id, and the cast
// through INT_PTR keeps a label's -1 intact.
HWND create(BuilderWindow& builder, HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style,
            int id, DWORD extended = 0) {
    HWND control = CreateWindowExW(extended, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), builder.instance, nullptr);
    // The control only borrows the font, so builder.font must outlive its use here.
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(builder.font.get()), FALSE);
    return control;
}

}  // namespace

std::wstring window_text(HWND control) {
    // One more than the length, for the terminating null. The reported length can exceed what is
    // copied, so the text is then cut to the count GetWindowTextW returns.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void set_text(HWND control, const std::wstring& text) {
    if (window_text(control) != text) SetWindowTextW(control, text.c_str());
}

std::string edited_text(HWND control, const std::string& before) {
    const std::wstring text = window_text(control);
    return text == utf8_to_wide(before) ? before : platform::wide_to_utf8(text);
}

std::optional<std::string> system_code_page_to_utf8(std::string_view text) {
    // MultiByteToWideChar fails on a size of 0, which would be taken for invalid text below.
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    // This call only measures. With an explicit size no terminating null is counted, and the flag
    // makes an invalid byte fail the call instead of being replaced.
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
    if (length == 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
    return platform::wide_to_utf8(wide);
}

void enable(HWND control, bool enabled, HWND neighbour) {
    if (control == nullptr || (IsWindowEnabled(control) != FALSE) == enabled) return;
    // The focus moves before the control is disabled: a disabled window that kept it would swallow
    // the keyboard. A hidden neighbour is passed over as well.
    if (!enabled && GetFocus() == control) {
        if (neighbour == nullptr || !IsWindowEnabled(neighbour) || !IsWindowVisible(neighbour)) {
            neighbour = GetNextDlgTabItem(GetAncestor(control, GA_ROOT), control, FALSE);
        }
        // The tab order search can come back to the control itself when nothing else takes the
        // focus.
        if (neighbour != nullptr && neighbour != control) SetFocus(neighbour);
    }
    EnableWindow(control, enabled);
}

int scale(const BuilderWindow& builder, int dips) {
    // MulDiv rounds to the nearest pixel: at 120 DPI, 3 units are 3.75 and become 4.
    return MulDiv(dips, static_cast<int>(builder.dpi), 96);
}

void place(const BuilderWindow& builder, HWND control, int x, int y, int width, int height) {
    // Without SWP_NOZORDER the null second argument would mean HWND_TOP, and the stacking order of
    // siblings is also their tab order.
    SetWindowPos(control, nullptr, scale(builder, x), scale(builder, y), scale(builder, width), scale(builder, height),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND create_label(BuilderWindow& builder, HWND parent, Text text, int id) {
    return create(builder, parent, WC_STATICW, builder.text(text), SS_LEFT | SS_CENTERIMAGE, id);
}

HWND create_edit(BuilderWindow& builder, HWND parent, int id, DWORD style) {
    return create(builder, parent, WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL | style, id, WS_EX_CLIENTEDGE);
}

HWND create_button(BuilderWindow& builder, HWND parent, int id, Text text, DWORD style) {
    return create(builder, parent, WC_BUTTONW, builder.text(text), WS_TABSTOP | style, id);
}

HWND create_combo(BuilderWindow& builder, HWND parent, int id, std::initializer_list<Text> items) {
    HWND combo = create(builder, parent, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, id);
    for (const Text item : items) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(builder.text(item)));
    return combo;
}

HWND create_list(BuilderWindow& builder, HWND parent, int id, const std::vector<Column>& columns, DWORD style) {
    HWND list = create(builder, parent, WC_LISTVIEWW, L"",
                       WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | style, id,
                       WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    int index = 0;
    for (const Column& column : columns) {
        LVCOLUMNW entry{};
        entry.mask = LVCF_TEXT | LVCF_WIDTH;
        // The structure's text pointer is not const because it also serves for reading; inserting
        // only reads from it.
        entry.pszText = const_cast<wchar_t*>(builder.text(column.title));
        entry.cx = scale(builder, column.width);
        ListView_InsertColumn(list, index++, &entry);
    }
    return list;
}

// The columns must come in the order create_list was given them, as they are matched by index.
void scale_columns(const BuilderWindow& builder, HWND list, const std::vector<Column>& columns) {
    int index = 0;
    for (const Column& column : columns) ListView_SetColumnWidth(list, index++, scale(builder, column.width));
}

void fill_list(HWND list, const Rows& rows) {
    const int count = ListView_GetItemCount(list);
    // Surplus rows go from the end, so the remaining indexes hold: with 5 items and 3 rows, item 4
    // is deleted, then item 3.
    for (int row = count; row-- > static_cast<int>(rows.size());) ListView_DeleteItem(list, row);
    wchar_t buffer[1024];
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const int index = static_cast<int>(row);
        // `count` stays the number from before the filling, so it tells rows added here from old
        // ones. An added row starts empty, and the loop below writes its cells.
        if (index >= count) {
            LVITEMW item{};
            item.mask = LVIF_TEXT;
            item.iItem = index;
            item.pszText = const_cast<wchar_t*>(L"");
            ListView_InsertItem(list, &item);
        }
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            ListView_GetItemText(list, index, static_cast<int>(column), buffer, 1024);
            // Cells of added rows are written without comparing. A text longer than 1023
            // characters reads back cut short, so it counts as different and is written each time.
            if (index < count && rows[row][column] == buffer) continue;
            ListView_SetItemText(list, index, static_cast<int>(column), const_cast<wchar_t*>(rows[row][column].c_str()));
        }
    }
}

int selected_row(HWND list) {
    return ListView_GetNextItem(list, -1, LVNI_SELECTED);
}

void select_row(HWND list, int row) {
    // Item -1 stands for all items. An out-of-range row therefore leaves the list with nothing
    // selected.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0 || row >= ListView_GetItemCount(list)) return;
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

void set_cue(HWND edit, const std::wstring& cue) {
    wchar_t shown[1024] = {};
    SendMessageW(edit, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(shown), 1024);
    if (cue == shown) return;
    // TRUE keeps the cue visible while the empty edit has the focus.
    SendMessageW(edit, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
    InvalidateRect(edit, nullptr, TRUE);  // not every edit control repaints a new cue by itself
}

}  // namespace tessarwick::builder
