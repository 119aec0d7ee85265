/*
** What the Builder remembers between sessions, for the operator who ran
** it: the window's placement and its DPI, the folder last used for each kind of file,
** the stub last built with, and the recent files. Kept in the registry
** under HKEY_CURRENT_USER\Software\Tessarwick\Builder; a value missing or
** unreadable there is simply not remembered.
*/
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace tessarwick::builder {

// The kinds of file the dialogs ask for; each opens in its own last folder.
enum class Folder { metadata, client, programs, icon, stub, output, project, count };

struct Settings {
    std::optional<WINDOWPLACEMENT> placement;
    UINT placement_dpi = 0;  // the window's DPI when its placement was saved; 0 when not known
    std::filesystem::path folders[static_cast<int>(Folder::count)];
    std::filesystem::path stub;
    std::vector<std::filesystem::path> recent;  // projects, metadata files and clients, most recent first

    std::filesystem::path& folder(Folder kind) { return folders[static_cast<int>(kind)]; }
};

inline constexpr std::size_t kRecentFiles = 8;

Settings load_settings();

// Writes every value; a failure to write is not the operator's concern
// and is ignored.
void save_settings(const Settings& settings);

}  // namespace tessarwick::builder
