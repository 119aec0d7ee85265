/*
** The system's dialogs for choosing files, owned by the Builder's window.
** Each kind of file opens in the folder last used for it, which is
** remembered.
*/
#pragma once

#include "builder/builder_window.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace tessarwick::builder {

struct FileFilter {
    Text name;
    const wchar_t* pattern;  // such as L"*.ico"
};

// The files chosen (several when `multiple`), or none when the person
// cancelled. "All files" is always offered after `filters`.
std::vector<std::wstring> open_file_dialog(BuilderWindow& builder, Folder kind, Text title,
                                           std::initializer_list<FileFilter> filters, bool multiple);

// The file to write, or empty when the person cancelled; `suggested`
// fills the dialog. Asks before an existing file is replaced.
std::wstring save_file_dialog(BuilderWindow& builder, Folder kind, Text title,
                              std::initializer_list<FileFilter> filters, const std::wstring& suggested,
                              const wchar_t* extension);

}  // namespace tessarwick::builder
