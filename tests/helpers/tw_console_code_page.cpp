// tw-console-code-page: the console's output code page that a program
// leaves behind, and what the program shows on it. Sets the console to 850
// (the command prompt's code page in Western Europe), runs the program on
// that console, waits for it, and writes the code page the console has
// then (850 for a program that gives back what it found) and the text on
// the console, as a person reads it there.
//
// usage: tw-console-code-page [--hold FILE] RESULT PROGRAM [ARGUMENT]...
// RESULT gets the code page in decimal on its first line, then the text of
// the console's rows that hold any, each in UTF-8 on a line of its own.
// With --hold, FILE is open without sharing while the program runs, as
// another program that uses it keeps it.
#include "platform/wide_to_utf8.h"
#include "process/handle_owners.h"

#include <fstream>
#include <string>

#include <windows.h>

namespace {

constexpr UINT kCommandPromptCodePage = 850;

std::wstring quoted(const wchar_t* argument) {
    return L"\"" + std::wstring(argument) + L"\"";
}

// The characters of each row of the console that is not blank.
std::string console_text() {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) return {};
    std::string text;
    for (SHORT row = 0; row < info.dwSize.Y; ++row) {
        std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(console, line.data(), static_cast<DWORD>(line.size()), {0, row}, &read);
        line.resize(read);
        line.erase(line.find_last_not_of(L' ') + 1);
        if (!line.empty()) text += tessarwick::platform::wide_to_utf8(line) + "\n";
    }
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    tessarwick::UniqueHandle held;
    if (argc > 2 && std::wstring(argv[1]) == L"--hold") {
        held = tessarwick::UniqueHandle(CreateFileW(argv[2], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!held) return 5;
        argc -= 2;
        argv += 2;
    }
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
    const tessarwick::ProcessHandles started(process);
    WaitForSingleObject(started.process(), 60000);

    std::ofstream(argv[1], std::ios::binary) << GetConsoleOutputCP() << "\n" << console_text();
    return 0;
}
