/*
** Message boxes of the Builder: failures with the file's name and what
** the system's error means, and questions.
*/
#pragma once

#include "builder/builder_window.h"
#include "platform/message.h"

#include <exception>
#include <string>

namespace tessarwick::builder {

// `pattern` (with {1}) filled with the failure's message in the Builder's
// language, which names the file and says what the system's error means
// and what to do, in an error box.
void show_failure(BuilderWindow& builder, Text pattern, const platform::Message& reason);
void show_failure(BuilderWindow& builder, Text pattern, const std::exception& failure);

void show_message(BuilderWindow& builder, const std::wstring& text, UINT icon);

// The button pressed (IDYES, IDNO, IDCANCEL, ...).
int ask(BuilderWindow& builder, const std::wstring& text, UINT buttons);

// Asks as Windows programs ask before changes are lost: Save (the
// default, IDYES), Don't Save (IDNO) or Cancel (IDCANCEL).
int ask_to_save(BuilderWindow& builder, const std::wstring& text);

}  // namespace tessarwick::builder
