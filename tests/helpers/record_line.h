// Record lines shared by the Windows test helpers: "kind<TAB>key=value..."
// in UTF-8, with backslash, tab, CR and LF escaped so that any text fits on
// one line. The native test harness reads them back.
#pragma once

#include "platform/wide_to_utf8.h"
#include "process/handle_owners.h"

#include <string>

#include <windows.h>

namespace tw_helpers {

inline std::string to_utf8(const std::wstring& text) {
    return tessarwick::platform::wide_to_utf8(text);
}

inline std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

inline std::string field(const char* key, const std::wstring& value) {
    return std::string("\t") + key + "=" + escape(to_utf8(value));
}

inline std::string field(const char* key, unsigned long long value) {
    return std::string("\t") + key + "=" + std::to_string(value);
}

inline unsigned long long ticks(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline unsigned long long now_ticks() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return ticks(now);
}

inline std::wstring environment(const std::wstring& name) {
    wchar_t buffer[32768];
    const DWORD length = GetEnvironmentVariableW(name.c_str(), buffer, 32768);
    return length == 0 || length >= 32768 ? std::wstring() : std::wstring(buffer, length);
}

// The whole file, or "" when it cannot be opened; others may be writing it.
inline std::string read_text_file(const std::wstring& path) {
    const tessarwick::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return {};
    std::string text(GetFileSize(file.get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    text.resize(read);
    return text;
}

inline bool append_to_file(const std::wstring& path, const std::string& bytes) {
    const tessarwick::UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return ok && written == bytes.size();
}

}  // namespace tw_helpers
