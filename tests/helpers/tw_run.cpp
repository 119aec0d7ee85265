// tw-run: starts a client the way a player does and watches it like a
// person at the screen would. It reads and dismisses every message box of
// the client, drives the native window through a list of actions, follows
// the programs the client starts (through tw-fake's logs), and writes what
// it saw as record lines. Every wait is bounded; on a time-out it ends only
// the processes it watches, by their handles.
//
// usage: tw-run --out FILE --temp DIR [--fake-dir DIR] [--timeout-ms N]
//               [--env NAME=VALUE]... [--action A]... [--args TEXT] -- CLIENT
// actions: dump, click, cmd:<notification code>, wait:<ms>, close, and
// programs:<n>, which waits (at most ten seconds) until n followed programs
// have logged their start.
#include "record_line.h"
#include "window_reading.h"

#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace tw_helpers;
using tessarwick::ProcessHandles;
using tessarwick::UniqueFind;
using tessarwick::UniqueHandle;

namespace {

constexpr int kToggleId = 2001;
constexpr DWORD kPollMs = 10;

struct Options {
    std::wstring out, temp, fake_dir, client, args;
    DWORD timeout_ms = 30000;
    std::vector<std::wstring> env;
    std::vector<std::wstring> actions;
};

std::string g_records;

Options parse_options(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        const std::wstring value = i + 1 < argc ? argv[i + 1] : L"";
        if (arg == L"--") {
            options.client = value;
            break;
        }
        ++i;
        if (arg == L"--out") options.out = value;
        else if (arg == L"--temp") options.temp = value;
        else if (arg == L"--fake-dir") options.fake_dir = value;
        else if (arg == L"--timeout-ms") options.timeout_ms = std::wcstoul(value.c_str(), nullptr, 10);
        else if (arg == L"--env") options.env.push_back(value);
        else if (arg == L"--action") options.actions.push_back(value);
        else if (arg == L"--args") options.args = value;
    }
    return options;
}

std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

// The helper's own environment with TEMP, TMP and the --env pairs replaced.
std::vector<wchar_t> environment_block(const Options& options) {
    std::map<std::wstring, std::wstring> vars;  // upper-case name -> NAME=VALUE
    const wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
        const std::wstring entry = p;
        const std::size_t equals = entry.find(L'=', 1);
        if (equals != std::wstring::npos) vars[upper(entry.substr(0, equals))] = entry;
    }
    std::vector<std::wstring> overrides = options.env;
    overrides.push_back(L"TEMP=" + options.temp);
    overrides.push_back(L"TMP=" + options.temp);
    if (!options.fake_dir.empty()) overrides.push_back(L"TW_FAKE_DIR=" + options.fake_dir);
    for (const std::wstring& entry : overrides) vars[upper(entry.substr(0, entry.find(L'=')))] = entry;

    std::vector<wchar_t> out;
    for (const auto& var : vars) {
        out.insert(out.end(), var.second.begin(), var.second.end());
        out.push_back(L'\0');
    }
    out.push_back(L'\0');
    return out;
}

// Reads a message box and presses its OK button.
void answer_box(HWND box) {
    std::wstring buttons;
    HWND ok = nullptr;
    bool icon = false;
    for (HWND child : children(box)) {
        if (!IsWindowVisible(child)) continue;
        const int id = GetDlgCtrlID(child);
        if (class_name(child) == L"Button") {
            buttons += (buttons.empty() ? L"" : L",") + std::to_wstring(id);
            if (id == IDOK) ok = child;
        }
        if (id == 0x0440 && SendMessageW(child, STM_GETICON, 0, 0) != 0) icon = true;
    }
    g_records += "box" + field("caption", window_text(box)) + field("text", window_text(GetDlgItem(box, 0xFFFF))) +
                 field("owner", GetWindow(box, GW_OWNER) != nullptr) + field("buttons", buttons) +
                 field("icon", icon) + field("time", now_ticks()) + "\n";
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(ok));
}

void dump_window(HWND window, int step) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    g_records += "window" + field("step", step) + field("class", class_name(window)) +
                 field("title", window_text(window)) +
                 field("style", static_cast<unsigned long long>(GetWindowLongPtrW(window, GWL_STYLE))) +
                 field("exstyle", static_cast<unsigned long long>(GetWindowLongPtrW(window, GWL_EXSTYLE))) +
                 field("width", outer.right - outer.left) + field("height", outer.bottom - outer.top) +
                 field("client_width", client.right) + field("client_height", client.bottom) +
                 field("background", static_cast<unsigned long long>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND) != 0)) +
                 "\n";
    for (HWND child : children(window)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        g_records += "control" + field("step", step) + field("class", class_name(child)) +
                     field("text", window_text(child)) + field("id", GetDlgCtrlID(child)) + field("x", rect.left) +
                     field("y", rect.top) + field("width", rect.right - rect.left) +
                     field("height", rect.bottom - rect.top) +
                     field("style", static_cast<unsigned long long>(GetWindowLongPtrW(child, GWL_STYLE))) + "\n";
    }
}

std::size_t logged_programs(const std::wstring& dir) {
    std::size_t count = 0;
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((dir + L"\\*.log").c_str(), &found));
    if (!search) return 0;
    do {
        ++count;
    } while (FindNextFileW(search.get(), &found));
    return count;
}

void await_programs(const std::wstring& dir, std::size_t count) {
    const unsigned long long deadline = now_ticks() + 10 * 10000000ULL;
    while (logged_programs(dir) < count && now_ticks() < deadline) Sleep(kPollMs);
}

void run_action(HWND window, const std::wstring& action, const std::wstring& fake_dir, int step) {
    const HWND toggle = GetDlgItem(window, kToggleId);
    DWORD_PTR ignored = 0;
    if (action == L"dump") {
        dump_window(window, step);
    } else if (action == L"click") {
        SendMessageTimeoutW(toggle, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &ignored);
    } else if (action.rfind(L"cmd:", 0) == 0) {
        const WORD code = static_cast<WORD>(std::wcstoul(action.c_str() + 4, nullptr, 10));
        SendMessageTimeoutW(window, WM_COMMAND, MAKEWPARAM(kToggleId, code), reinterpret_cast<LPARAM>(toggle),
                            SMTO_NORMAL, 10000, &ignored);
    } else if (action.rfind(L"wait:", 0) == 0) {
        Sleep(std::wcstoul(action.c_str() + 5, nullptr, 10));
    } else if (action.rfind(L"programs:", 0) == 0) {
        await_programs(fake_dir, std::wcstoul(action.c_str() + 9, nullptr, 10));
    } else if (action == L"close") {
        PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    g_records += "action" + field("step", step) + field("name", action) + field("time", now_ticks()) + "\n";
}

// The programs the client starts, by process id: found as its children and
// through the logs tw-fake writes, so that a program is followed even when
// it has not logged yet or has already ended.
struct Followed {
    UniqueHandle process;
    std::wstring image;  // the executable's file name, from the process list
};
using FollowedPrograms = std::map<DWORD, Followed>;

void follow(FollowedPrograms& followed, DWORD pid, const std::wstring& image) {
    if (followed.count(pid)) return;
    followed[pid] = {
        UniqueHandle(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, pid)),
        image};
}

// Wine starts its own desktop process as a child of the first program that
// needs one; what runs from the Windows folder is Wine's, not the client's.
bool is_system_program(DWORD pid) {
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return false;
    wchar_t image[MAX_PATH];
    DWORD size = MAX_PATH;
    const bool named = QueryFullProcessImageNameW(process.get(), 0, image, &size);
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    return named && length > 0 && _wcsnicmp(image, windows, length) == 0;
}

void follow_children(DWORD parent, FollowedPrograms& followed) {
    const UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ParentProcessID != parent || followed.count(entry.th32ProcessID)) continue;
        if (!is_system_program(entry.th32ProcessID)) follow(followed, entry.th32ProcessID, entry.szExeFile);
    }
}

void follow_logged(const std::wstring& dir, FollowedPrograms& followed) {
    if (dir.empty()) return;
    WIN32_FIND_DATAW found;
    const UniqueFind search(FindFirstFileW((dir + L"\\*.log").c_str(), &found));
    if (!search) return;
    do {
        const std::wstring stem = std::wstring(found.cFileName).substr(0, wcslen(found.cFileName) - 4);
        const std::size_t dot = stem.find_last_of(L'.');
        follow(followed, std::wcstoul(stem.c_str() + dot + 1, nullptr, 10), stem.substr(0, dot));
    } while (FindNextFileW(search.get(), &found));
}

// The log a followed program writes at its start; a program that is still
// starting is given ten seconds to write it.
std::wstring program_log(const std::wstring& dir, DWORD pid, HANDLE process) {
    const std::wstring pattern = dir + L"\\*." + std::to_wstring(pid) + L".log";
    const unsigned long long deadline = now_ticks() + 10 * 10000000ULL;
    for (;;) {
        WIN32_FIND_DATAW found;
        if (UniqueFind(FindFirstFileW(pattern.c_str(), &found))) return dir + L"\\" + found.cFileName;
        const bool running = process != nullptr && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
        if (!running || now_ticks() > deadline) return L"";
        Sleep(kPollMs);
    }
}

// The time a program recorded at its own normal end, or "" when it did not.
std::string logged_end(const std::string& log) {
    const std::string marker = "\nend\ttime=";
    const std::size_t at = log.find(marker);
    if (at == std::string::npos) return "";
    const std::size_t from = at + marker.size();
    return log.substr(from, log.find('\n', from) - from);
}

// Reports every followed program; one still running is reported as such and
// then ended, so that nothing the test started outlives it.
void report_programs(const std::wstring& dir, FollowedPrograms& followed) {
    for (auto& [pid, program] : followed) {
        const HANDLE process = program.process.get();
        const std::wstring log_path = dir.empty() ? L"" : program_log(dir, pid, process);
        const std::string log = log_path.empty() ? "" : read_text_file(log_path);
        std::string line = log.empty() ? "program" + field("name", program.image) + field("pid", pid)
                                       : log.substr(0, log.find('\n'));
        line += "\tlogged_end=" + logged_end(log);
        if (process != nullptr) {
            const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
            line += field("running", running);
            if (running) TerminateProcess(process, 259);
            WaitForSingleObject(process, 5000);
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            FILETIME created, exited, kernel, user;
            GetProcessTimes(process, &created, &exited, &kernel, &user);
            if (!running) line += field("exit", code) + field("exit_time", ticks(exited));
            if (log.empty()) line += field("created", ticks(created));
            program.process.reset();
        }
        g_records += line + "\n";
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const Options options = parse_options(argc, argv);
    if (options.out.empty() || options.temp.empty() || options.client.empty()) return 2;

    std::vector<wchar_t> env = environment_block(options);
    std::wstring line = L"\"" + options.client + L"\"" + (options.args.empty() ? L"" : L" " + options.args);
    std::vector<wchar_t> command(line.begin(), line.end());
    command.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION client{};
    const unsigned long long start = now_ticks();
    if (!CreateProcessW(options.client.c_str(), command.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, env.data(), nullptr, &startup, &client)) {
        append_to_file(options.out, "error" + field("create_process", GetLastError()) + "\n");
        return 1;
    }
    const ProcessHandles client_handles(client);

    std::set<HWND> answered;
    FollowedPrograms followed;
    std::size_t next_action = 0;
    bool timed_out = false;
    SIZE_T peak_memory = 0;  // the client's peak working set, known only while it runs
    while (WaitForSingleObject(client.hProcess, kPollMs) == WAIT_TIMEOUT) {
        PROCESS_MEMORY_COUNTERS memory{};
        if (K32GetProcessMemoryInfo(client.hProcess, &memory, sizeof(memory))) {
            peak_memory = std::max(peak_memory, memory.PeakWorkingSetSize);
        }
        follow_children(client.dwProcessId, followed);
        follow_logged(options.fake_dir, followed);
        for (HWND box : top_windows(client.dwProcessId, L"#32770")) {
            if (answered.insert(box).second) answer_box(box);
        }
        if (next_action < options.actions.size()) {
            const std::vector<HWND> windows = top_windows(client.dwProcessId, L"TessarwickNativeClient");
            if (!windows.empty()) {
                run_action(windows.front(), options.actions[next_action], options.fake_dir,
                           static_cast<int>(next_action));
                ++next_action;
            }
        }
        if (now_ticks() - start > options.timeout_ms * 10000ULL) {
            timed_out = true;
            TerminateProcess(client.hProcess, 258);
            WaitForSingleObject(client.hProcess, 5000);
            break;
        }
    }
    follow_children(client.dwProcessId, followed);
    follow_logged(options.fake_dir, followed);

    DWORD exit_code = 0;
    GetExitCodeProcess(client.hProcess, &exit_code);
    FILETIME created, exited, kernel, user;
    GetProcessTimes(client.hProcess, &created, &exited, &kernel, &user);
    g_records += "launcher" + field("pid", client.dwProcessId) + field("exit", exit_code) +
                 field("timed_out", timed_out) + field("created", ticks(created)) +
                 field("exit_time", ticks(exited)) + field("peak_memory", peak_memory) + "\n";
    report_programs(options.fake_dir, followed);
    return append_to_file(options.out, g_records) ? 0 : 1;
}
