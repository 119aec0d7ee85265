/*
** The pages of the window, one table of what each does: make its
** controls, place them, show the form in them, and act on their commands
** and notifications. The window works every page through this table;
** each page's operations are defined in the page's own file.
*/
#pragma once

#include "builder/builder_window.h"

namespace tessarwick::builder {

// Where a page's controls go: positions in device-independent units from
// the page's top left, moved up by how far the page is scrolled.
struct PageLayout {
    BuilderWindow& builder;
    HWND page;
    int width;   // of the page's client area
    int height;  // of the page's client area: what shows without scrolling

    HWND item(int id) const { return GetDlgItem(page, id); }
    void place(int id, int x, int y, int width, int height) const;

    // The label of field `id` in the label column and the field beside it
    // on one row at `y`; the field is `width` wide, or reaches the page's
    // right margin when 0.
    void field(int id, int y, int width = 0) const;

    // Where the fields of the label column begin.
    int field_x() const;
};

struct PageOperations {
    Page page;
    Text title;  // of its tab
    void (*create)(BuilderWindow& builder, HWND page);
    // Returns the height the controls need, so that a page too small for
    // them scrolls.
    int (*layout)(const PageLayout& layout);
    void (*show)(BuilderWindow& builder);
    // false: not one of the page's commands
    bool (*command)(BuilderWindow& builder, int id, int code);
    bool (*notify)(BuilderWindow& builder, const NMHDR& header);  // null: the page has no list
};

extern const PageOperations kIdentityPage;
extern const PageOperations kStartupPage;
extern const PageOperations kNetworkPage;
extern const PageOperations kProgramsPage;
extern const PageOperations kOtherPage;

// Every page, in the order of Page.
inline const PageOperations* const kPages[kPageCount] = {&kIdentityPage, &kStartupPage, &kNetworkPage, &kProgramsPage,
                                                         &kOtherPage};

}  // namespace tessarwick::builder
