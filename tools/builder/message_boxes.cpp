/*
** Every box is owned by the Builder's window and titled with its name.
*/
#include "builder/message_boxes.h"

#include "builder/controls.h"
#include "platform/file_errors.h"

namespace tessarwick::builder {

void show_failure(BuilderWindow& builder, Text pattern, const std::exception& failure) {
    show_message(builder, format(builder.text(pattern), {utf8_to_wide(platform::failure_reason(failure))}),
                 MB_ICONERROR);
}

void show_message(BuilderWindow& builder, const std::wstring& text, UINT icon) {
    MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), MB_OK | icon);
}

int ask(BuilderWindow& builder, const std::wstring& text, UINT buttons) {
    return MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), buttons | MB_ICONQUESTION);
}

std::wstring system_reason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0) return L"error " + std::to_wstring(error);
    std::wstring reason(text, length);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) reason.pop_back();
    return reason;
}

}  // namespace tessarwick::builder
