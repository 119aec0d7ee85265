/*
** Windows hands a program its command line in UTF-16; the narrow argv is in
** the ANSI code page and would lose characters. Standard output is switched
** to binary so that the runtime configuration is shown byte for byte. What
** goes to a console is written as UTF-16, whole characters at a time: the C
** runtime hands a console one byte at a time (or converts the bytes by its
** own locale), and a console shows each piece of a character beyond ASCII
** (every Chinese one) as a wrong one, whatever its code page. The
** console's output code page belongs to the console, not to the tool: it
** outlives the tool, so the tool gives it back however it ends (returning,
** a console event, an interruption that ends it on another thread). The
** language of messages is the user's UI language, Chinese in all its forms.
*/
#include "platform/platform_io.h"

#include "package/wide_text.h"
#include "platform/wide_to_utf8.h"
#include "process/handle_owners.h"

#include <atomic>
#include <cstdio>
#include <iostream>
#include <optional>
#include <streambuf>
#include <string_view>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

namespace tessarwick::platform {
namespace {

// The output code page the console had before the tool set UTF-8, or 0
// when there is nothing to give back.
std::atomic<UINT> g_console_code_page{0};

BOOL WINAPI restore_on_console_event(DWORD) {
    restore_console();
    return FALSE;  // the next handler, or the system's, ends the tool
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// How many bytes of `text` end with a whole character: all but a UTF-8
// sequence cut short at its end.
std::size_t whole_characters(std::string_view text) {
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? text.size() - back : text.size();
    }
    return text.size();
}

// Writes UTF-8 to a console as UTF-16; a character whose bytes come in
// pieces waits for the rest.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}
    ~ConsoleBuffer() override { write(pending_.size()); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        xsputn(&byte, 1);
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize size) override {
        pending_.append(text, static_cast<std::size_t>(size));
        write(whole_characters(pending_));
        return size;
    }

private:
    // The first `size` bytes of pending_, malformed ones as U+FFFD.
    void write(std::size_t size) {
        if (size == 0) return;
        const wide_string wide = utf8_to_wide(std::string_view(pending_.data(), size));
        DWORD written = 0;
        WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        pending_.erase(0, size);
    }

    HANDLE console_;
    std::string pending_;
};

}  // namespace

struct StandardStreams::Consoles {
    std::optional<ConsoleBuffer> out;
    std::optional<ConsoleBuffer> err;
    std::streambuf* out_before = nullptr;
    std::streambuf* err_before = nullptr;
};

Language user_language() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::chinese : Language::english;
}

std::vector<std::string> utf8_arguments(int, char**) {
    int count = 0;
    const LocalMemory<wchar_t**> wide(CommandLineToArgvW(GetCommandLineW(), &count));
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) arguments.push_back(wide_to_utf8(wide.get()[i]));
    return arguments;
}

StandardStreams::StandardStreams() : consoles_(std::make_unique<Consoles>()) {
    _setmode(_fileno(stdout), _O_BINARY);
    if (const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); is_console(out)) {
        consoles_->out_before = std::cout.rdbuf(&consoles_->out.emplace(out));
    }
    if (const HANDLE err = GetStdHandle(STD_ERROR_HANDLE); is_console(err)) {
        consoles_->err_before = std::cerr.rdbuf(&consoles_->err.emplace(err));
    }
    const UINT previous = GetConsoleOutputCP();  // 0 without a console
    if (previous == 0 || previous == CP_UTF8) return;
    g_console_code_page = previous;
    SetConsoleCtrlHandler(restore_on_console_event, TRUE);
    SetConsoleOutputCP(CP_UTF8);
}

StandardStreams::~StandardStreams() {
    if (consoles_->out) std::cout.rdbuf(consoles_->out_before);
    if (consoles_->err) std::cerr.rdbuf(consoles_->err_before);
    consoles_.reset();     // their last bytes written
    std::fflush(nullptr);  // written in UTF-8 before the code page changes back
    restore_console();
}

void restore_console() {
    const UINT previous = g_console_code_page.exchange(0);
    if (previous != 0) SetConsoleOutputCP(previous);
}

bool standard_error_is_terminal() {
    return is_console(GetStdHandle(STD_ERROR_HANDLE));
}

}  // namespace tessarwick::platform
