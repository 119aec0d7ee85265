/*
** The form as a document: new, open (a metadata file or a client, also
** from the recent files), save, the question about unsaved changes, and
** the window's title.
*/
#pragma once

#include "builder/builder_window.h"

#include <filesystem>

namespace tessarwick::builder {

// Opens a metadata file, or a client when `client`; a failure is shown.
// Unsaved changes are not asked about here (see may_discard).
void open_file(BuilderWindow& builder, const std::filesystem::path& path, bool client);

// Whether `path` is opened as a client: an .exe.
bool is_client_path(const std::filesystem::path& path);

// Asks about unsaved changes; false when the person cancelled.
bool may_discard(BuilderWindow& builder);

// The document's name, a mark for unsaved changes and the program's name.
void show_title(BuilderWindow& builder);

// The recent files in the File menu.
void show_recent_files(BuilderWindow& builder);

// New, Open metadata file, Open client, a recent file, Save, Save as;
// false for another command.
bool document_command(BuilderWindow& builder, int id);

}  // namespace tessarwick::builder
