/*
** Creating the Builder's main window, and what its message loop needs.
*/
#pragma once

#include "builder/builder_window.h"

#include <string>

namespace tessarwick::builder {

// Creates and shows the window with an empty form, or with `open` (a
// project, a client or a metadata file, by its extension) when given.
HWND create_main_window(BuilderWindow& builder, int show, const std::wstring& open);

// After each message: notes the control the operator is using (it gets
// the focus back after a dialog or a message box), and scrolls its page
// so that it shows.
void follow_focus(BuilderWindow& builder);

}  // namespace tessarwick::builder
