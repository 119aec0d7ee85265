// tw-builder-drive: starts Tessarwick.Builder and works its window the way
// a person does, by its controls' ids: types into fields, clicks buttons,
// picks from lists and combo boxes, answers its file dialogs by typing a
// path, and reads and answers its message boxes. It writes what it saw as
// record lines. Every wait is bounded; the Builder is closed at the end.
//
// usage: tw-builder-drive --out FILE [--timeout-ms N] [--keep-settings] [--actions FILE] [--action A]...
//                         -- BUILDER [FILE]
// --actions names a UTF-8 file of actions, one a line (so that any text
// reaches the helper whatever the system's code page); they run before
// the --action ones. What the Builder remembers is forgotten before it
// starts, unless --keep-settings.
// actions:
//   type:ID=TEXT      replaces the text of an edit field, as typing does
//   click:ID          presses a button (recorded; a disabled one is not pressed)
//   command:ID        chooses a menu command or keyboard shortcut
//   choose:ID=N       picks item N of a combo box
//   select:ID=N       selects row N of a list;  activate:ID  presses Enter on it
//   tab:N             clicks tab N
//   file:PATH         answers the next file dialog with PATH
//   box:BUTTON        reads the next message box (its text, its buttons' names, whether BUTTON
//                     is the default) and presses BUTTON (1 OK, 2 Cancel, 6 Yes, 7 No)
//   list:ID[=N]       records the rows of a list (once it has N rows when given);
//                     state:ID  a control's text and state
//   count:ID=N        waits until a list has N rows; records how many it has, and its last row
//   focus             records the control that has the keyboard focus
//   keys:K K...       presses keys with the Builder in front, as the keyboard does:
//                     each K a key (tab, enter, delete, f5, pgdn, a letter, ...)
//                     after ctrl+, alt+ or shift+, such as ctrl+tab or alt+v
//   text:TEXT         types TEXT on the keyboard
//   wait-focus:ID     waits until the control with ID has the focus and the Builder has
//                     followed it, and records the focus
//   wait-dialog       waits until a dialog or message box of the Builder is active
//   wait-text:ID=TEXT waits until the control shows TEXT, and records its state
//   drop:ID=PATH|...  drops files from Explorer on the middle of control ID
//   minimum           records the smallest size the window takes
//   size:W,H          gives the window that size (pixels);  maximize, restore
//   repaint           has the whole window painted again, as when it is uncovered, and waits until it is
//   placement         records where the window is
//   title[:TEXT]      records the window's title, once it is TEXT when given
//   painted:ID        records how the control shows on the screen, and whether as the first time
//   painted-page:ID   the same for the page that holds control ID, recorded with the id page:ID
//   wait-progress     waits until the progress bar moves
//   wait-enabled:ID, wait-disabled:ID
//   result            reads the dialog a finished build shows, and closes it
//   wait:MS, close;  wait-gone:MS  waits at most MS for the window to go, and records whether it went
//   append:PATH=TEXT  adds the line TEXT to the file, as another program does
//   tip:ID            records the tooltip of the control with ID
//   other-window:TEXT waits for a window of another program whose title holds TEXT, records
//                     its title, and closes it (and waits until it is gone)
//   switch-away       another window comes to the front, then the Builder again, as Alt+Tab twice does
#include "builder/control_ids.h"
#include "package/wide_text.h"
#include "record_line.h"
#include "window_reading.h"

#include <commctrl.h>

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <map>
#include <vector>

using namespace tw_helpers;

namespace {

// A device context made to draw into memory.
using MemoryDC = tessarwick::HandleOwner<tessarwick::NullHandleTraits<HDC, DeleteDC>>;

constexpr DWORD kPollMs = 20;
constexpr DWORD kActionWaitMs = 15000;
constexpr int kFileNameCombo = 0x47C;  // the file name field of the common file dialogs
constexpr int kFileNameEdit = 0x480;
constexpr int kMessageText = 0xFFFF;

struct Options {
    std::wstring out, builder, open, actions_file;
    DWORD timeout_ms = 120000;
    bool keep_settings = false;
    std::vector<std::wstring> actions;
};

struct Session {
    PROCESS_INFORMATION process{};
    std::map<std::wstring, std::vector<DWORD>> pixels;  // of controls and pages, as painted first saw them
    HWND main = nullptr;
    std::string records;
    unsigned long long deadline = 0;
};

Options parse_options(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--") {
            if (i + 1 < argc) options.builder = argv[i + 1];
            if (i + 2 < argc) options.open = argv[i + 2];
            break;
        }
        if (arg == L"--keep-settings") {
            options.keep_settings = true;
            continue;
        }
        const std::wstring value = i + 1 < argc ? argv[++i] : L"";
        if (arg == L"--out") options.out = value;
        else if (arg == L"--timeout-ms") options.timeout_ms = std::wcstoul(value.c_str(), nullptr, 10);
        else if (arg == L"--action") options.actions.push_back(value);
        else if (arg == L"--actions") options.actions_file = value;
    }
    return options;
}

// Polls `found` until it is true, the action's time is up, or the Builder
// has ended.
bool await(Session& session, const std::function<bool()>& found, DWORD limit_ms = kActionWaitMs) {
    const unsigned long long until = std::min(now_ticks() + limit_ms * 10000ULL, session.deadline);
    for (;;) {
        if (found()) return true;
        if (now_ticks() > until || WaitForSingleObject(session.process.hProcess, 0) != WAIT_TIMEOUT) return false;
        Sleep(kPollMs);
    }
}

HWND find_in(HWND root, int id) {
    for (HWND child : children(root)) {
        if (GetDlgCtrlID(child) == id) return child;
    }
    return nullptr;
}

// A person can work a control when it and its window are enabled: no
// dialog of the Builder stands in front of it.
bool usable(HWND control) {
    return IsWindowEnabled(control) && IsWindowEnabled(GetAncestor(control, GA_ROOT));
}

// The control with `id` in the window a person would be working in: a
// dialog the Builder shows, else the main window. A control that stays
// unusable is returned after a short wait, for the caller to report.
HWND find_control(Session& session, int id) {
    HWND found = nullptr;
    const auto search = [&](bool only_usable) {
        for (HWND root : top_windows(session.process.dwProcessId, nullptr)) {
            HWND control = find_in(root, id);
            if (control != nullptr && (!only_usable || usable(control))) found = control;
        }
        return found != nullptr;
    };
    if (!await(session, [&] { return search(true); }, 3000)) await(session, [&] { return search(false); });
    return found;
}

// The next dialog of the Builder that holds a control with one of `ids`.
HWND find_dialog(Session& session, std::initializer_list<int> ids) {
    HWND found = nullptr;
    await(session, [&] {
        for (HWND dialog : top_windows(session.process.dwProcessId, L"#32770")) {
            for (const int id : ids) {
                if (find_in(dialog, id) != nullptr && IsWindowEnabled(dialog)) {
                    found = dialog;
                    return true;
                }
            }
        }
        return false;
    });
    return found;
}

// Memory in the Builder's process, for the list messages that carry a
// pointer: the list reads and writes it in its own address space.
struct RemoteBuffer {
    HANDLE process;
    char* memory;
    static constexpr SIZE_T kSize = 8192;

    explicit RemoteBuffer(HANDLE owner)
        : process(owner),
          memory(static_cast<char*>(VirtualAllocEx(owner, nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))) {}
    ~RemoteBuffer() { VirtualFreeEx(process, memory, 0, MEM_RELEASE); }

    void write(const void* bytes, SIZE_T size, SIZE_T at = 0) const {
        WriteProcessMemory(process, memory + at, bytes, size, nullptr);
    }
    void read(void* bytes, SIZE_T size, SIZE_T at = 0) const {
        ReadProcessMemory(process, memory + at, bytes, size, nullptr);
    }
};

std::wstring cell_text(const Session& session, HWND list, int row, int column) {
    const RemoteBuffer remote(session.process.hProcess);
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(remote.memory + sizeof(LVITEMW));
    item.cchTextMax = static_cast<int>((RemoteBuffer::kSize - sizeof(LVITEMW)) / sizeof(wchar_t));
    remote.write(&item, sizeof item);
    const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.memory));
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    remote.read(text.data(), text.size() * sizeof(wchar_t), sizeof(LVITEMW));
    return text;
}

void record_rows(Session& session, HWND list, int id, bool last_only = false) {
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    const int columns = static_cast<int>(SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)),
                                                      HDM_GETITEMCOUNT, 0, 0));
    session.records += "list" + field("id", id) + field("rows", rows) + "\n";
    for (int row = last_only ? std::max(rows - 1, 0) : 0; row < rows; ++row) {
        std::string line = "row" + field("list", id) + field("index", row);
        for (int column = 0; column < columns; ++column) {
            line += field(("c" + std::to_string(column)).c_str(), cell_text(session, list, row, column));
        }
        session.records += line + "\n";
    }
}

void select_row(const Session& session, HWND list, int row) {
    const RemoteBuffer remote(session.process.hProcess);
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    remote.write(&item, sizeof item);
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.memory));
}

// Clicks tab `index` in the middle of its label, as the mouse does.
void click_tab(const Session& session, HWND tabs, int index) {
    const RemoteBuffer remote(session.process.hProcess);
    RECT area{};
    if (!SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(remote.memory))) return;
    remote.read(&area, sizeof area);
    const LPARAM point = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, point, SMTO_NORMAL, 2000, &ignored);
    SendMessageTimeoutW(tabs, WM_LBUTTONUP, 0, point, SMTO_NORMAL, 2000, &ignored);
}

GUITHREADINFO gui_state(const Session& session) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(session.process.dwThreadId, &info);
    return info;
}

HWND focused(const Session& session) {
    return gui_state(session).hwndFocus;
}

// The window the keyboard goes to: the Builder's active one (a dialog or a
// message box of its own, or the main window), brought to the front.
void bring_to_front(Session& session) {
    HWND active = gui_state(session).hwndActive;
    if (active == nullptr) active = session.main;
    if (GetForegroundWindow() != active) SetForegroundWindow(active);
    await(
        session, [&] { return GetForegroundWindow() == active; }, 3000);
}

INPUT key_input(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

WORD virtual_key(const std::wstring& name) {
    static const std::pair<const wchar_t*, WORD> kNames[] = {
        {L"tab", VK_TAB},     {L"enter", VK_RETURN}, {L"delete", VK_DELETE}, {L"esc", VK_ESCAPE},
        {L"space", VK_SPACE}, {L"f5", VK_F5},        {L"pgdn", VK_NEXT},     {L"pgup", VK_PRIOR},
        {L"f1", VK_F1},
        {L"up", VK_UP},       {L"down", VK_DOWN},    {L"home", VK_HOME},     {L"end", VK_END},
    };
    for (const auto& [key_name, key] : kNames) {
        if (name == key_name) return key;
    }
    return name.size() == 1 ? static_cast<WORD>(std::towupper(name[0])) : 0;
}

// "ctrl+shift+tab": the modifiers held down while the key is pressed.
std::vector<INPUT> chord(const std::wstring& spec) {
    std::vector<WORD> held;
    std::wstring rest = spec;
    for (std::size_t plus; (plus = rest.find(L'+')) != std::wstring::npos && plus + 1 < rest.size();) {
        const std::wstring modifier = rest.substr(0, plus);
        held.push_back(modifier == L"ctrl" ? VK_CONTROL : modifier == L"alt" ? VK_MENU : VK_SHIFT);
        rest = rest.substr(plus + 1);
    }
    std::vector<INPUT> inputs;
    for (const WORD key : held) inputs.push_back(key_input(key, false));
    inputs.push_back(key_input(virtual_key(rest), false));
    inputs.push_back(key_input(virtual_key(rest), true));
    for (auto key = held.rbegin(); key != held.rend(); ++key) inputs.push_back(key_input(*key, true));
    return inputs;
}

void send_keys(Session& session, const std::wstring& specs) {
    bring_to_front(session);
    std::vector<INPUT> inputs;
    for (std::size_t start = 0; start < specs.size();) {
        const std::size_t end = std::min(specs.find(L' ', start), specs.size());
        const std::vector<INPUT> keys = chord(specs.substr(start, end - start));
        inputs.insert(inputs.end(), keys.begin(), keys.end());
        start = end + 1;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void type_text(Session& session, const std::wstring& text) {
    bring_to_front(session);
    std::vector<INPUT> inputs;
    for (const wchar_t c : text) {
        for (const bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Files dropped on the middle of `target`: the DROPFILES block the shell
// hands over, made in the Builder's memory, which its DragQueryFile reads.
void drop_files(Session& session, HWND target, const std::wstring& list) {
    std::wstring names;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(L'|', start), list.size());
        names += list.substr(start, end - start) + L'\0';
        start = end + 1;
    }
    names += L'\0';
    RECT area{};
    GetWindowRect(target, &area);
    POINT middle{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    ScreenToClient(session.main, &middle);
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.pt = middle;
    header.fWide = TRUE;
    const SIZE_T size = sizeof header + names.size() * sizeof(wchar_t);
    void* block = VirtualAllocEx(session.process.hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    WriteProcessMemory(session.process.hProcess, block, &header, sizeof header, nullptr);
    WriteProcessMemory(session.process.hProcess, static_cast<char*>(block) + sizeof header, names.data(),
                       names.size() * sizeof(wchar_t), nullptr);
    PostMessageW(session.main, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

void record_minimum(Session& session) {
    MINMAXINFO info{};  // the system carries it to the Builder and back
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(session.main, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info), SMTO_NORMAL, 5000,
                        &ignored);
    const int dpi = GetDeviceCaps(tessarwick::WindowDC(nullptr).get(), LOGPIXELSX);
    session.records += "minimum" + field("width", info.ptMinTrackSize.x) + field("height", info.ptMinTrackSize.y) +
                       field("dpi", dpi) + "\n";
}

void record_placement(Session& session) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(session.main, &placement);
    const RECT& normal = placement.rcNormalPosition;
    session.records += "placement" + field("left", normal.left) + field("top", normal.top) +
                       field("width", normal.right - normal.left) + field("height", normal.bottom - normal.top) +
                       field("maximized", placement.showCmd == SW_SHOWMAXIMIZED) + "\n";
}

// Whether the whole control lies inside its parent's client area: on a
// page that scrolls, whether it shows.
bool shown_whole(HWND control) {
    RECT area{}, parent{};
    GetWindowRect(control, &area);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&area), 2);
    GetClientRect(GetParent(control), &parent);
    return IsWindowVisible(control) && area.left >= 0 && area.top >= 0 && area.right <= parent.right &&
           area.bottom <= parent.bottom;
}

// The pixels of the control as the screen shows it.
std::vector<DWORD> screen_pixels(HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const tessarwick::WindowDC screen(nullptr);
    const MemoryDC copy(CreateCompatibleDC(screen.get()));
    const tessarwick::GdiObject<HBITMAP> bitmap(
        CreateDIBSection(screen.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const tessarwick::SelectedObject selected(copy.get(), bitmap.get());
    BitBlt(copy.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    std::vector<DWORD> pixels;
    if (bits != nullptr)
        pixels.assign(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + width * height);
    return pixels;
}

// How the control shows on the screen: how many pixels differ from its
// top left one (none when it is blank), and, from its second look on,
// whether it shows as it did the first time (a control that keeps its
// size and text must look the same after the window changed).
void record_painted(Session& session, HWND control, const std::wstring& id) {
    std::vector<DWORD>& first = session.pixels[id];
    const auto ink = [](const std::vector<DWORD>& pixels) {
        return static_cast<unsigned long>(
            std::count_if(pixels.begin(), pixels.end(), [&](DWORD p) { return p != pixels[0]; }));
    };
    std::vector<DWORD> now;
    std::string same;
    if (first.empty()) {
        await(
            session, [&] { return ink(now = screen_pixels(control)) != 0; }, 3000);
        first = now;
    } else {
        await(
            session, [&] { return (now = screen_pixels(control)) == first; }, 3000);
        same = field("same", now == first);
    }
    session.records += "painted" + field("id", id) + field("ink", ink(now)) + same + "\n";
}

// Once no control has anything left to paint, a message sent to the
// window is answered only after the paint under way has ended.
void repaint(Session& session) {
    RedrawWindow(session.main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    await(session, [&] {
        bool painted = GetUpdateRect(session.main, nullptr, FALSE) == FALSE;
        EnumChildWindows(
            session.main,
            [](HWND child, LPARAM all) {
                *reinterpret_cast<bool*>(all) &= GetUpdateRect(child, nullptr, FALSE) == FALSE;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&painted));
        return painted;
    });
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(session.main, WM_NULL, 0, 0, SMTO_NORMAL, kActionWaitMs, &answer);
}

void record_state(Session& session, HWND control, int id) {
    const bool found = control != nullptr;
    session.records +=
        "state" + field("id", id) + field("found", found) + field("enabled", found && IsWindowEnabled(control)) +
        field("text", found ? window_text(control) : L"") + field("focused", found && focused(session) == control) +
        field("readonly", found && (GetWindowLongPtrW(control, GWL_STYLE) & ES_READONLY) != 0) +
        field("shown", found && shown_whole(control)) +
        field("checked", found && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) + "\n";
}

void append_line(const std::wstring& path, const std::wstring& text) {
    const tessarwick::UniqueHandle file(
        CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::string line = to_utf8(text) + "\n";
    DWORD written = 0;
    if (file) WriteFile(file.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// A window of the helper's own in front for a moment: the Builder is
// deactivated, then activated again.
void switch_away(Session& session) {
    HWND other = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                 nullptr, nullptr, nullptr);
    SetForegroundWindow(other);
    await(
        session, [&] { return GetForegroundWindow() == other; }, 3000);
    DestroyWindow(other);
    bring_to_front(session);
}

// The text a tooltip window of the Builder holds for `control`, if any.
void record_tip(Session& session, HWND control, int id) {
    std::wstring text;
    std::vector<HWND> tooltips;
    EnumWindows(
        [](HWND window, LPARAM context) {
            auto* windows = reinterpret_cast<std::vector<HWND>*>(context);
            if (class_name(window) == TOOLTIPS_CLASSW) windows->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltips));
    for (HWND tips : tooltips) {
        DWORD pid = 0;
        GetWindowThreadProcessId(tips, &pid);
        if (pid != session.process.dwProcessId) continue;
        const RemoteBuffer remote(session.process.hProcess);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = GetParent(control);
        tool.uId = reinterpret_cast<UINT_PTR>(control);
        tool.lpszText = reinterpret_cast<wchar_t*>(remote.memory + sizeof tool);
        remote.write(&tool, sizeof tool);
        const SIZE_T capacity = (RemoteBuffer::kSize - sizeof tool) / sizeof(wchar_t);
        SendMessageW(tips, TTM_GETTEXTW, capacity, reinterpret_cast<LPARAM>(remote.memory));
        std::wstring found(capacity, L'\0');
        remote.read(found.data(), capacity * sizeof(wchar_t), sizeof tool);
        found.resize(wcsnlen(found.c_str(), capacity));
        if (!found.empty()) text = found;
    }
    session.records += "tip" + field("id", id) + field("text", text) + "\n";
}

// A window another program (started by the Builder) shows.
struct OtherWindow {
    const std::wstring& wanted;
    DWORD builder;
    HWND found = nullptr;
};

void record_other_window(Session& session, const std::wstring& text) {
    OtherWindow search{text, session.process.dwProcessId};
    await(session, [&] {
        EnumWindows(
            [](HWND window, LPARAM context) {
                auto* search = reinterpret_cast<OtherWindow*>(context);
                DWORD pid = 0;
                GetWindowThreadProcessId(window, &pid);
                if (pid != search->builder && pid != GetCurrentProcessId() && IsWindowVisible(window) &&
                    window_text(window).find(search->wanted) != std::wstring::npos) {
                    search->found = window;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, 60000);  // a program started under load takes its time
    session.records += "other" + field("title", search.found ? window_text(search.found) : L"") + "\n";
    if (search.found == nullptr) return;
    // Gone before the Builder is closed: the run ends with the last program on its desktop.
    PostMessageW(search.found, WM_CLOSE, 0, 0);
    await(session, [&] { return !IsWindow(search.found); });
}

void answer_file_dialog(Session& session, const std::wstring& path) {
    HWND dialog = find_dialog(session, {kFileNameCombo, kFileNameEdit});
    if (dialog == nullptr) {
        session.records += "missing" + field("what", L"file dialog") + "\n";
        return;
    }
    HWND name = find_in(dialog, kFileNameCombo);
    if (name == nullptr) name = find_in(dialog, kFileNameEdit);
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    await(session, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

void answer_box(Session& session, int button) {
    HWND box = find_dialog(session, {kMessageText});
    if (box == nullptr) {
        session.records += "missing" + field("what", L"message box") + "\n";
        return;
    }
    std::wstring buttons;
    for (const int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
        HWND shown = GetDlgItem(box, id);
        if (shown != nullptr && IsWindowVisible(shown)) buttons += (buttons.empty() ? L"" : L"|") + window_text(shown);
    }
    const bool default_pressed = (SendMessageW(GetDlgItem(box, button), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    session.records += "box" + field("caption", window_text(box)) + field("text", window_text(GetDlgItem(box, kMessageText))) +
                       field("owned", GetWindow(box, GW_OWNER) == session.main) + field("pressed", button) +
                       field("buttons", buttons) + field("default", default_pressed) + "\n";
    PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
    await(session, [&] { return !IsWindow(box); });
}

void read_result(Session& session) {
    HWND dialog = find_dialog(session, {TWB_RESULT_ENTRIES});
    if (dialog == nullptr) {
        session.records += "missing" + field("what", L"result") + "\n";
        return;
    }
    session.records += "result" + field("title", window_text(dialog)) +
                       field("summary", window_text(GetDlgItem(dialog, TWB_RESULT_SUMMARY))) +
                       field("open_folder", window_text(GetDlgItem(dialog, TWB_RESULT_OPEN_FOLDER))) + "\n";
    record_rows(session, GetDlgItem(dialog, TWB_RESULT_ENTRIES), TWB_RESULT_ENTRIES);
    PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    await(session, [&] { return !IsWindow(dialog); });
}

// "name:argument" and, for "ID=TEXT" arguments, the id and the text.
struct Action {
    std::wstring name, argument, text;
    int id = 0;
};

Action parse_action(const std::wstring& line) {
    Action action;
    const std::size_t colon = line.find(L':');
    action.name = line.substr(0, colon);
    if (colon == std::wstring::npos) return action;
    action.argument = line.substr(colon + 1);
    const std::size_t equals = action.argument.find(L'=');
    action.id = static_cast<int>(std::wcstol(action.argument.c_str(), nullptr, 10));
    if (equals != std::wstring::npos) action.text = action.argument.substr(equals + 1);
    return action;
}

bool colon_given(const std::wstring& line) {
    return line.find(L':') != std::wstring::npos;
}

void run_action(Session& session, const std::wstring& line) {
    const Action action = parse_action(line);
    session.records += "action" + field("name", line) + "\n";
    if (action.name == L"file") return answer_file_dialog(session, action.argument);
    if (action.name == L"box") return answer_box(session, action.id);
    if (action.name == L"result") return read_result(session);
    if (action.name == L"wait") return Sleep(static_cast<DWORD>(action.id));
    if (action.name == L"append") return append_line(action.argument.substr(0, action.argument.find(L'=')), action.text);
    if (action.name == L"switch-away") return switch_away(session);
    if (action.name == L"other-window") return record_other_window(session, action.argument);
    if (action.name == L"close") {
        PostMessageW(session.main, WM_CLOSE, 0, 0);
        return;
    }
    if (action.name == L"wait-gone") {
        const bool gone = await(
                              session, [&] { return !IsWindow(session.main); }, static_cast<DWORD>(action.id)) ||
                          !IsWindow(session.main);
        session.records += "gone" + field("gone", gone) + "\n";
        return;
    }
    if (action.name == L"command") {
        PostMessageW(session.main, WM_COMMAND, MAKEWPARAM(action.id, 0), 0);
        return;
    }
    if (action.name == L"focus") {
        session.records += "focus" + field("id", GetDlgCtrlID(focused(session))) + "\n";
        return;
    }
    if (action.name == L"keys") return send_keys(session, action.argument);
    if (action.name == L"text") return type_text(session, action.argument);
    if (action.name == L"minimum") return record_minimum(session);
    if (action.name == L"title") {
        if (colon_given(line)) await(session, [&] { return window_text(session.main) == action.argument; });
        session.records += "title" + field("text", window_text(session.main)) + "\n";
        return;
    }
    if (action.name == L"placement") return record_placement(session);
    if (action.name == L"repaint") return repaint(session);
    if (action.name == L"maximize" || action.name == L"restore") {
        ShowWindowAsync(session.main, action.name == L"maximize" ? SW_MAXIMIZE : SW_RESTORE);
        await(session, [&] { return (IsZoomed(session.main) != FALSE) == (action.name == L"maximize"); });
        return;
    }
    if (action.name == L"size") {
        const int height =
            static_cast<int>(std::wcstol(action.argument.substr(action.argument.find(L',') + 1).c_str(), nullptr, 10));
        SetWindowPos(session.main, nullptr, 0, 0, action.id, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    if (action.name == L"wait-dialog") {
        await(session, [&] {
            HWND active = gui_state(session).hwndActive;
            return active != nullptr && class_name(active) == L"#32770";
        });
        return;
    }
    if (action.name == L"wait-focus") {
        await(session, [&] { return GetDlgCtrlID(focused(session)) == action.id; });
        // The Builder scrolls the focus into view once the message that moved
        // it is done; a message sent now is handled after that.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(session.main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        session.records += "focus" + field("id", GetDlgCtrlID(focused(session))) + "\n";
        return;
    }
    if (action.name == L"wait-progress") {
        HWND progress = find_control(session, TWB_PROGRESS);
        await(session, [&] { return SendMessageW(progress, PBM_GETPOS, 0, 0) > 0; }, 60000);
        return;
    }
    HWND control = find_control(session, action.name == L"tab" ? TWB_TABS : action.id);
    if (action.name == L"state") return record_state(session, control, action.id);
    if (control == nullptr) {
        session.records += "missing" + field("what", line) + "\n";
        return;
    }
    if (action.name == L"wait-text") {
        await(session, [&] { return window_text(control) == action.text; });
        record_state(session, control, action.id);
    } else if (action.name == L"tip") {
        record_tip(session, control, action.id);
    } else if (action.name == L"painted") {
        record_painted(session, control, std::to_wstring(action.id));
    } else if (action.name == L"painted-page") {
        record_painted(session, GetParent(control), L"page:" + std::to_wstring(action.id));
    } else if (action.name == L"drop") {
        drop_files(session, control, action.text);
    } else if (action.name == L"wait-enabled" || action.name == L"wait-disabled") {
        const bool wanted = action.name == L"wait-enabled";
        await(session, [&] { return (IsWindowEnabled(control) != FALSE) == wanted; }, 120000);
    } else if (action.name == L"type") {
        SendMessageW(control, EM_SETSEL, 0, -1);
        SendMessageW(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(action.text.c_str()));
    } else if (action.name == L"click") {
        const bool enabled = usable(control);
        session.records += "click" + field("id", action.id) + field("enabled", enabled) + "\n";
        if (enabled) PostMessageW(control, BM_CLICK, 0, 0);
    } else if (action.name == L"choose") {
        SendMessageW(control, CB_SETCURSEL, std::wcstoul(action.text.c_str(), nullptr, 10), 0);
        PostMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(action.id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control));
    } else if (action.name == L"select") {
        select_row(session, control, static_cast<int>(std::wcstol(action.text.c_str(), nullptr, 10)));
    } else if (action.name == L"activate") {
        // Sent, not posted, so that what Enter does is done when the next
        // action looks; a dialog it opens ends the wait.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(control, WM_KEYDOWN, VK_RETURN, 1, SMTO_NORMAL, 2000, &ignored);
        PostMessageW(control, WM_KEYUP, VK_RETURN, 0xC0000001);
    } else if (action.name == L"tab") {
        click_tab(session, control, action.id);
    } else if (action.name == L"count") {
        const LRESULT wanted = std::wcstol(action.text.c_str(), nullptr, 10);
        await(session, [&] { return SendMessageW(control, LVM_GETITEMCOUNT, 0, 0) == wanted; });
        record_rows(session, control, action.id, true);
    } else if (action.name == L"list") {
        // Keys and clicks reach the Builder later than they are sent: a row
        // count to wait for makes the record show their effect.
        if (action.argument.find(L'=') != std::wstring::npos) {
            const LRESULT wanted = std::wcstol(action.text.c_str(), nullptr, 10);
            await(session, [&] { return SendMessageW(control, LVM_GETITEMCOUNT, 0, 0) == wanted; });
        }
        record_rows(session, control, action.id);
    }
}

// Closes the Builder and answers what it asks then (No to saving), so that
// nothing outlives the test; records how it ended.
void finish(Session& session) {
    if (WaitForSingleObject(session.process.hProcess, 0) == WAIT_TIMEOUT && IsWindow(session.main)) {
        PostMessageW(session.main, WM_CLOSE, 0, 0);
    }
    const unsigned long long until = std::min(now_ticks() + kActionWaitMs * 10000ULL, session.deadline);
    while (WaitForSingleObject(session.process.hProcess, kPollMs) == WAIT_TIMEOUT && now_ticks() < until) {
        for (HWND box : top_windows(session.process.dwProcessId, L"#32770")) {
            if (GetDlgItem(box, kMessageText) == nullptr) continue;
            const int button = GetDlgItem(box, IDNO) != nullptr ? IDNO : IDOK;
            session.records += "box" + field("caption", window_text(box)) +
                               field("text", window_text(GetDlgItem(box, kMessageText))) + field("owned", 1) +
                               field("pressed", button) + field("at_close", 1) + "\n";
            PostMessageW(GetDlgItem(box, button), BM_CLICK, 0, 0);
            Sleep(200);
        }
    }
    const bool timed_out = WaitForSingleObject(session.process.hProcess, 0) == WAIT_TIMEOUT;
    if (timed_out) {
        TerminateProcess(session.process.hProcess, 258);
        WaitForSingleObject(session.process.hProcess, 5000);
    }
    DWORD code = 0;
    GetExitCodeProcess(session.process.hProcess, &code);
    session.records += "builder" + field("exit", code) + field("timed_out", timed_out) + "\n";
}

std::vector<std::wstring> actions_from_file(const std::wstring& path) {
    std::vector<std::wstring> actions;
    const std::string text = read_text_file(path);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) actions.push_back(tessarwick::utf8_to_wide(text.substr(start, end - start)));
        start = end + 1;
    }
    return actions;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    Options options = parse_options(argc, argv);
    if (options.out.empty() || options.builder.empty()) return 2;
    if (!options.actions_file.empty()) {
        std::vector<std::wstring> actions = actions_from_file(options.actions_file);
        actions.insert(actions.end(), options.actions.begin(), options.actions.end());
        options.actions = actions;
    }

    if (!options.keep_settings) RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarwick\\Builder");
    Session session;
    session.deadline = now_ticks() + options.timeout_ms * 10000ULL;
    std::wstring line = L"\"" + options.builder + L"\"" + (options.open.empty() ? L"" : L" \"" + options.open + L"\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(options.builder.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &session.process)) {
        append_to_file(options.out, "error" + field("create_process", GetLastError()) + "\n");
        return 1;
    }
    const tessarwick::ProcessHandles builder(session.process);
    WaitForInputIdle(session.process.hProcess, 30000);
    await(session, [&] {
        const std::vector<HWND> windows = top_windows(session.process.dwProcessId, L"TessarwickBuilder");
        session.main = windows.empty() ? nullptr : windows.front();
        return session.main != nullptr;
    }, 60000);
    session.records += "window" + field("title", session.main ? window_text(session.main) : L"") + "\n";
    for (const std::wstring& action : options.actions) {
        // An ended Builder takes no more actions; that its window went is
        // still worth recording, however quickly it went.
        const bool ended = WaitForSingleObject(session.process.hProcess, 0) != WAIT_TIMEOUT;
        if (ended && action.rfind(L"wait-gone", 0) != 0) break;
        run_action(session, action);
    }
    finish(session);
    return append_to_file(options.out, session.records) ? 0 : 1;
}
