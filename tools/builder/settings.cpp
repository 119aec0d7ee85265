/*
** One registry key of plain values: the placement as the binary
** WINDOWPLACEMENT and its DPI as a number, paths as strings, the recent files as a multi-string.
*/
#include "builder/settings.h"

#include "process/handle_owners.h"

#include <iterator>
#include <string>

namespace tessarwick::builder {
namespace {

// Loads and saves the Builder's settings as values of one registry key of the current user.
// Loading starts from default settings and replaces what it can read; each reader checks the
// stored type and falls back to an empty or zero value, so one damaged value does not cost the
// others. Saving writes the same names and types, and the two sides must stay in step. The recent
// paths travel as one string with a NUL after each path, which loading splits again.
constexpr wchar_t kKey[] = L"Software\\Tessarwick\\Builder";
// Indexed by Folder, so the order here must be that of the enumeration: Folder::client is 1 and
// finds "Folder.Client". These names are what is stored; renaming one loses the folder remembered
// under the old name.
constexpr const wchar_t* kFolderNames[] = {L"Folder.Metadata", L"Folder.Client", L"Folder.Programs", L"Folder.Icon",
                                           L"Folder.Stub",     L"Folder.Output", L"Folder.Project"};
// Catches a kind of folder added on one side only. It compares the counts, so two names in the
// wrong order still compile.
static_assert(std::size(kFolderNames) == static_cast<std::size_t>(Folder::count));

// Reads a string value in two calls, the first for its type and size, the second for its data.
// Nothing is returned for a missing value or one of another type; a value that is present but
// empty gives an empty string, not nothing.
std::optional<std::wstring> read_value(HKEY key, const wchar_t* name, DWORD type) {
    DWORD found = 0, size = 0;
    if (RegQueryValueExW(key, name, nullptr, &found, nullptr, &size) != ERROR_SUCCESS || found != type)
        return std::nullopt;
    // One character more than the stored bytes need, which also covers an odd byte count: 11 bytes
    // give 11 / 2 + 1 = 6 characters, 12 bytes of room.
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    // The registry counts in bytes, the string in characters. The second call takes the room from
    // `size` and leaves in it the number of bytes it wrote.
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key, name, nullptr, &found, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    // Cut to what was really read, then freed of terminators: stored strings may end with one NUL,
    // several or none. For a multi-string this also removes the NUL after the last path, while
    // those between the paths stay.
    value.resize(size / sizeof(wchar_t));
    while (!value.empty() && value.back() == L'\0') value.pop_back();
    return value;
}

// An empty path stands for a value that is missing, of another type or unreadable.
std::filesystem::path read_path(HKEY key, const wchar_t* name) {
    return read_value(key, name, REG_SZ).value_or(L"");
}

// Writes the string with its terminating NUL, as the registry expects of string types: 5
// characters are stored as 6 * 2 = 12 bytes. For a multi-string this extra NUL is the one that
// ends the list.
void write_value(HKEY key, const wchar_t* name, DWORD type, const std::wstring& value) {
    RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// Takes the stored bytes as a placement only if type, size and the structure's own length field
// all agree. A shorter value would leave part of the structure at zero, and a longer one already
// fails in the query, which has no room for it.
std::optional<WINDOWPLACEMENT> read_placement(HKEY key) {
    WINDOWPLACEMENT placement{};
    DWORD type = 0, size = sizeof placement;
    if (RegQueryValueExW(key, L"Placement", nullptr, &type, reinterpret_cast<BYTE*>(&placement), &size) !=
            ERROR_SUCCESS ||
        type != REG_BINARY || size != sizeof placement || placement.length != sizeof placement) {
        return std::nullopt;
    }
    return placement;
}

// Zero means missing, of another type or unreadable, which is how placement_dpi says "not known".
// A number whose real value is 0 cannot be told apart from these.
UINT read_number(HKEY key, const wchar_t* name) {
    DWORD number = 0, type = 0, size = sizeof number;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&number), &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
        return 0;
    }
    return number;
}

}  // namespace

Settings load_settings() {
    Settings settings;
    HKEY opened = nullptr;
    // Without the key, as before the first save, the defaults are the answer: no placement, empty
    // paths and no recent files.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &opened) != ERROR_SUCCESS) return settings;
    const UniqueRegistryKey owner(opened);
    const HKEY key = owner.get();
    settings.placement = read_placement(key);
    settings.placement_dpi = read_number(key, L"Placement.Dpi");
    for (int i = 0; i < static_cast<int>(Folder::count); ++i) settings.folders[i] = read_path(key, kFolderNames[i]);
    settings.stub = read_path(key, L"Stub");
    // A multi-string: each path ended by a NUL.
    const std::wstring recent = read_value(key, L"Recent", REG_MULTI_SZ).value_or(L"");
    // The limit counts the paths kept, not the pieces seen, so empty pieces do not use it up. Take
    // "A", NUL, "BC", which has 4 characters: "A" is cut at 0 to 1, "BC" starts at 2, and the next
    // start of 5 ends the loop.
    for (std::size_t start = 0; start < recent.size() && settings.recent.size() < kRecentFiles;) {
        // The last path has lost its NUL in read_value, so the search finds none and returns npos;
        // the smaller of the two is then the end of the string.
        const std::size_t end = std::min(recent.find(L'\0', start), recent.size());
        if (end > start) settings.recent.emplace_back(recent.substr(start, end - start));
        start = end + 1;
    }
    return settings;
}

// Creates the key on the first save and opens it afterwards. If that fails nothing is written, and
// the caller is not told.
void save_settings(const Settings& settings) {
    HKEY created = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
        ERROR_SUCCESS) {
        return;
    }
    const UniqueRegistryKey owner(created);
    const HKEY key = owner.get();
    // Placement and DPI are written together, since the DPI describes that placement. Without a
    // placement both stay as an earlier save left them.
    if (settings.placement) {
        RegSetValueExW(key, L"Placement", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&*settings.placement),
                       sizeof *settings.placement);
        // The registry call copies raw bytes from an address, so the number goes through a
        // variable of exactly the stored type.
        const DWORD dpi = settings.placement_dpi;
        RegSetValueExW(key, L"Placement.Dpi", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    for (int i = 0; i < static_cast<int>(Folder::count); ++i) {
        // Empty paths are written too, so that a folder no longer set replaces the one stored
        // before.
        write_value(key, kFolderNames[i], REG_SZ, settings.folders[i].wstring());
    }
    write_value(key, L"Stub", REG_SZ, settings.stub.wstring());
    std::wstring recent;
    // Each path brings its own NUL and write_value adds one more, which gives the double NUL that
    // ends a multi-string. The order is kept, most recent first.
    for (const std::filesystem::path& path : settings.recent) recent += path.wstring() + L'\0';
    write_value(key, L"Recent", REG_MULTI_SZ, recent);
}

}  // namespace tessarwick::builder
