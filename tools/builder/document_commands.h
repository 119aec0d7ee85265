/*
** The form as a document: new, open (a project, a metadata file or a
** client, also from the recent files), save (the metadata, or the project
** the form is), save as a project, the question about unsaved changes,
** and the window's title.
*/
#pragma once

#include "builder/builder_window.h"

#include <filesystem>

namespace tessarwick::builder {

// What a file is opened as.
enum class FileKind { metadata, client, project };

// A project by its extension (.twproj), a client by its own (.exe), else
// a metadata file.
FileKind file_kind(const std::filesystem::path& path);

// Opens the file as `kind`; a failure is shown. Unsaved changes are not
// asked about here (see may_discard).
void open_file(BuilderWindow& builder, const std::filesystem::path& path, FileKind kind);

// Whether `path` is opened as a client: an .exe.
bool is_client_path(const std::filesystem::path& path);

// Asks about unsaved changes; false when the person cancelled.
bool may_discard(BuilderWindow& builder);

// After another program changed the document's files (the metadata file,
// the project file) since the Builder last read or wrote them: asks to
// reload them, or to keep the Builder's version, which saving then writes
// over theirs; `saving` adds Cancel. True when there is nothing to decide,
// or the operator kept the Builder's version.
bool settle_outside_changes(BuilderWindow& builder, bool saving);

// The document's name, a mark for unsaved changes and the program's name;
// the File menu's Save names what Ctrl+S saves.
void show_title(BuilderWindow& builder);

// The recent files in the File menu.
void show_recent_files(BuilderWindow& builder);

// New, Open project, Open metadata file, Open client, a recent file,
// Save, Save metadata as, Save project as; false for another command.
bool document_command(BuilderWindow& builder, int id);

}  // namespace tessarwick::builder
