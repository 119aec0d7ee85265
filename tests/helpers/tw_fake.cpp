// tw-fake: stands in for a packaged program (shield, game launcher, agent).
// It records how it was started into TW_FAKE_DIR\<name>.<pid>.log: its
// command line exactly as received, its working directory, its creation
// and start times. Then it runs for TW_FAKE_WAIT_MS_<name> milliseconds
// ("forever": until terminated, at most two minutes), records its end and
// exits with 0. With TW_FAKE_HOLD_<name> set it keeps its own file open
// without delete sharing, as a running program does on Windows. With
// TW_FAKE_AFTER_<name>=<other> its wait begins only once a program named
// <other> has logged its start (at most two minutes later): what follows
// its end then holds however slowly the other program starts.
#include "record_line.h"

#include <cwchar>

using namespace tw_helpers;

namespace {

std::wstring own_name() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, length);
    return full.substr(full.find_last_of(L"\\/") + 1);
}

DWORD wait_ms(const std::wstring& name) {
    const std::wstring value = environment(L"TW_FAKE_WAIT_MS_" + name);
    if (value == L"forever") return 120000;
    return value.empty() ? 0 : static_cast<DWORD>(std::wcstoul(value.c_str(), nullptr, 10));
}

void await_log_of(const std::wstring& dir, const std::wstring& other) {
    if (other.empty()) return;
    const std::wstring pattern = dir + L"\\" + other + L".*.log";
    const unsigned long long deadline = now_ticks() + 120 * 10000000ULL;
    for (;;) {
        WIN32_FIND_DATAW found;
        if (tessarwick::UniqueFind(FindFirstFileW(pattern.c_str(), &found)) || now_ticks() > deadline) return;
        Sleep(10);
    }
}

std::wstring current_directory() {
    wchar_t buffer[32768];
    const DWORD length = GetCurrentDirectoryW(32768, buffer);
    return std::wstring(buffer, length);
}

}  // namespace

int wmain() {
    const unsigned long long start = now_ticks();
    const std::wstring name = own_name();
    const std::wstring dir = environment(L"TW_FAKE_DIR");
    if (dir.empty()) return 0;

    if (!environment(L"TW_FAKE_HOLD_" + name).empty()) {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    }

    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const std::wstring log = dir + L"\\" + name + L"." + std::to_wstring(GetCurrentProcessId()) + L".log";
    append_to_file(log, "program" + field("name", name) + field("pid", GetCurrentProcessId()) +
                            field("cmdline", GetCommandLineW()) + field("cwd", current_directory()) +
                            field("created", ticks(created)) + field("start", start) + "\n");

    await_log_of(dir, environment(L"TW_FAKE_AFTER_" + name));
    Sleep(wait_ms(name));
    append_to_file(log, "end" + field("time", now_ticks()) + "\n");
    return 0;
}
