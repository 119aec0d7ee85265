// tw-console-code-page: the console's output code page that a program
// leaves behind. Sets the console to 850 (the command prompt's code page in
// Western Europe), runs the program on that console, waits for it, and
// writes the code page the console has then: 850 for a program that gives
// back what it found.
//
// usage: tw-console-code-page RESULT PROGRAM [ARGUMENT]...
// RESULT gets one line: the code page in decimal.
#include <fstream>
#include <string>

#include <windows.h>

namespace {

constexpr UINT kCommandPromptCodePage = 850;

std::wstring quoted(const wchar_t* argument) {
    return L"\"" + std::wstring(argument) + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return 2;
    // Wine gives a program started without a terminal a console without a
    // window, which has no code page to set; a console of its own has one.
    if (GetConsoleOutputCP() == 0) {
        FreeConsole();
        if (!AllocConsole()) return 3;
    }
    if (!SetConsoleOutputCP(kCommandPromptCodePage)) return 3;

    std::wstring command_line = quoted(argv[2]);
    for (int i = 3; i < argc; ++i) command_line += L" " + quoted(argv[i]);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        return 4;
    }
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::ofstream(argv[1], std::ios::binary) << GetConsoleOutputCP() << "\n";
    return 0;
}
