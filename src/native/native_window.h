/*
** The native client's own window: a heading, the agent's status, one
** start/stop button and a note that closing stops the agent.
*/
#pragma once

#include "package/metadata.h"

#include <filesystem>

#include <windows.h>

namespace tessarwick {

// Shows the window and runs the message loop; returns 0 after a normal
// close and 1 when the window cannot be created.
int run_native_client(const std::filesystem::path& root, const Metadata& metadata);

LRESULT CALLBACK native_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace tessarwick
