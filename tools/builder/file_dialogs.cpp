/*
** The classic common dialogs: they take a path typed into their file name
** field as well as a click, and need no COM set-up of their own.
*/
#include "builder/file_dialogs.h"

#include <commdlg.h>

namespace tessarwick::builder {
namespace {

// Counted in characters, as nMaxFile is, not in bytes. A multiple choice puts the folder and every
// name in this one buffer; if they do not fit, the dialog call fails and open_file_dialog returns
// no files.
constexpr DWORD kPathBuffer = 32768;

// "Name\0pattern\0...\0\0", as the dialogs take their filters.
std::wstring filter_text(const BuilderWindow& builder, std::initializer_list<FileFilter> filters) {
    std::wstring text;
    for (const FileFilter& filter : filters) {
        text += builder.text(filter.name);
        // Appended as a character: the literal L"\0" would be taken as an empty string and add
        // nothing.
        text += L'\0';
        text += filter.pattern;
        text += L'\0';
    }
    text += builder.text(Text::filter_all);
    text += L'\0';
    text += L"*.*";
    text += L'\0';
    // The text ends with one NUL of its own, and c_str() supplies the second that closes the list.
    // Passing it on through anything that stops at the first NUL would leave just the first name.
    return text;
}

// The result points into `filters`, `buffer` and the remembered folder and owns none of them. The
// callers therefore keep the filter and the buffer as locals until the dialog has closed, and do
// not resize the buffer meanwhile.
OPENFILENAMEW dialog_settings(BuilderWindow& builder, Folder kind, Text title, const std::wstring& filters,
                              std::wstring& buffer) {
    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = builder.window;
    settings.lpstrFilter = filters.c_str();
    settings.lpstrFile = buffer.data();
    settings.nMaxFile = static_cast<DWORD>(buffer.size());
    settings.lpstrTitle = builder.text(title);
    const std::filesystem::path& folder = builder.settings.folder(kind);
    if (!folder.empty()) settings.lpstrInitialDir = folder.c_str();
    return settings;
}

void remember_folder(BuilderWindow& builder, Folder kind, const std::filesystem::path& chosen) {
    builder.settings.folder(kind) = chosen.parent_path();
    save_settings(builder.settings);
}

// A multiple choice comes as the folder, then each name, NUL-separated; a
// single one as the whole path.
std::vector<std::wstring> chosen_paths(const std::wstring& buffer) {
    std::vector<std::wstring> parts;
    // Stops at the first empty part, the double NUL at the end. "C:\art", "a.ico" and "b.ico" make
    // three parts and come out as C:\art\a.ico and C:\art\b.ico; one file alone makes a single
    // part, already a whole path.
    for (const wchar_t* part = buffer.c_str(); *part != L'\0'; part += wcslen(part) + 1) parts.emplace_back(part);
    if (parts.size() <= 1) return parts;
    std::vector<std::wstring> paths;
    // The root of a drive comes with its backslash ("C:\"), other folders without, so one is added
    // only where it is missing.
    const std::wstring folder = parts.front().back() == L'\\' ? parts.front() : parts.front() + L'\\';
    for (std::size_t i = 1; i < parts.size(); ++i) paths.push_back(folder + parts[i]);
    return paths;
}

}  // namespace

std::vector<std::wstring> open_file_dialog(BuilderWindow& builder, Folder kind, Text title,
                                           std::initializer_list<FileFilter> filters, bool multiple) {
    const std::wstring filter = filter_text(builder, filters);
    std::wstring buffer(kPathBuffer, L'\0');
    OPENFILENAMEW settings = dialog_settings(builder, kind, title, filter, buffer);
    // OFN_EXPLORER matters with OFN_ALLOWMULTISELECT: without it the names come separated by
    // spaces, which chosen_paths cannot split.
    settings.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                     (multiple ? OFN_ALLOWMULTISELECT : 0);
    // Cancel and a failed dialog both give 0, so the caller sees an empty list for either, and the
    // remembered folder stays as it was.
    if (!GetOpenFileNameW(&settings)) return {};
    std::vector<std::wstring> paths = chosen_paths(buffer);
    // The files of a multiple choice share one folder, so the first path is enough.
    if (!paths.empty()) remember_folder(builder, kind, paths.front());
    return paths;
}

std::wstring save_file_dialog(BuilderWindow& builder, Folder kind, Text title,
                              std::initializer_list<FileFilter> filters, const std::wstring& suggested,
                              const wchar_t* extension) {
    const std::wstring filter = filter_text(builder, filters);
    std::wstring buffer(kPathBuffer, L'\0');
    // Overwrites as many characters as it inserts, so the buffer keeps the size that nMaxFile
    // reports. A longer suggestion is cut to 32767 characters, which leaves the last NUL in place.
    buffer.replace(0, std::min<std::size_t>(suggested.size(), kPathBuffer - 1), suggested.substr(0, kPathBuffer - 1));
    OPENFILENAMEW settings = dialog_settings(builder, kind, title, filter, buffer);
    settings.lpstrDefExt = extension;
    settings.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&settings)) return {};
    // Through c_str(), so that the path ends at its first NUL instead of carrying the rest of the
    // buffer along.
    const std::wstring path = buffer.c_str();
    remember_folder(builder, kind, path);
    return path;
}

}  // namespace tessarwick::builder
