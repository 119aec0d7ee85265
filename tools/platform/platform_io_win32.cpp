/*
** Windows hands a program its command line in UTF-16; the narrow argv is in
** the ANSI code page and would lose characters. Standard output is switched
** to binary so that the runtime configuration is shown byte for byte. The
** console's output code page belongs to the console, not to the tool: it
** outlives the tool, so the tool gives it back however it ends (returning,
** a console event, an interruption that ends it on another thread). The
** language of messages is the user's UI language, Chinese in all its forms.
*/
#include "platform/platform_io.h"

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace tessarwick::platform {
namespace {

std::string to_utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating NUL
    return out;
}

// The output code page the console had before the tool set UTF-8, or 0
// when there is nothing to give back.
std::atomic<UINT> g_console_code_page{0};

BOOL WINAPI restore_on_console_event(DWORD) {
    restore_console();
    return FALSE;  // the next handler, or the system's, ends the tool
}

}  // namespace

Language user_language() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::chinese : Language::english;
}

std::vector<std::string> utf8_arguments(int, char**) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(to_utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

StandardStreams::StandardStreams() {
    _setmode(_fileno(stdout), _O_BINARY);
    const UINT previous = GetConsoleOutputCP();  // 0 without a console
    if (previous == 0 || previous == CP_UTF8) return;
    g_console_code_page = previous;
    SetConsoleCtrlHandler(restore_on_console_event, TRUE);
    SetConsoleOutputCP(CP_UTF8);
}

StandardStreams::~StandardStreams() {
    std::fflush(nullptr);  // written in UTF-8 before the code page changes back
    restore_console();
}

void restore_console() {
    const UINT previous = g_console_code_page.exchange(0);
    if (previous != 0) SetConsoleOutputCP(previous);
}

bool standard_error_is_terminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace tessarwick::platform
