/*
** The form as a document: new, open (a metadata file or a client), save,
** the question about unsaved changes, and the window's title.
*/
#pragma once

#include "builder/builder_window.h"

#include <filesystem>

namespace tessarwick::builder {

// Opens a metadata file, or a client when `client`; a failure is shown.
void open_file(BuilderWindow& builder, const std::filesystem::path& path, bool client);

// Asks about unsaved changes; false when the person cancelled.
bool may_discard(BuilderWindow& builder);

// The document's name, a mark for unsaved changes and the program's name.
void show_title(BuilderWindow& builder);

// New, Open metadata file, Open client, Save, Save as; false for another command.
bool document_command(BuilderWindow& builder, int id);

}  // namespace tessarwick::builder
