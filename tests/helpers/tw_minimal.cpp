// tw-minimal: the least a Windows program can do to start a child: start
// the program named on its command line at once, the way the launcher
// starts one, and wait for it. The baseline for the launcher's start-up.
#include "process/handle_owners.h"

#include <string>

#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    std::wstring line = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(argv[1], line.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP, nullptr, nullptr,
                        &startup, &child)) {
        return 1;
    }
    const tessarwick::ProcessHandles owned(child);
    WaitForSingleObject(child.hProcess, INFINITE);
    return 0;
}
