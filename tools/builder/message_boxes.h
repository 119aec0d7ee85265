/*
** Message boxes of the Builder: failures with the file's name and the
** system's reason, questions, and the system's text for an error code.
*/
#pragma once

#include "builder/builder_window.h"

#include <exception>
#include <string>

namespace tessarwick::builder {

// `pattern` (with {1}) filled with the failure's message, which names the
// file and gives the system's reason, in an error box.
void show_failure(BuilderWindow& builder, Text pattern, const std::exception& failure);

void show_message(BuilderWindow& builder, const std::wstring& text, UINT icon);

// The button pressed (IDYES, IDNO, IDCANCEL, ...).
int ask(BuilderWindow& builder, const std::wstring& text, UINT buttons);

// The system's text for a Windows error code, in the user's language.
std::wstring system_reason(DWORD error);

}  // namespace tessarwick::builder
