/*
** Every box is owned by the Builder's window and titled with its name.
*/
#include "builder/message_boxes.h"

#include "builder/controls.h"
#include "platform/failure.h"

namespace tessarwick::builder {

void show_failure(BuilderWindow& builder, Text pattern, const platform::Message& reason) {
    show_message(builder, format(builder.text(pattern), {utf8_to_wide(reason.text(builder.language))}), MB_ICONERROR);
}

void show_failure(BuilderWindow& builder, Text pattern, const std::exception& failure) {
    show_failure(builder, pattern, platform::failure_message(failure));
}

void show_message(BuilderWindow& builder, const std::wstring& text, UINT icon) {
    MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), MB_OK | icon);
}

int ask(BuilderWindow& builder, const std::wstring& text, UINT buttons) {
    return MessageBoxW(builder.window, text.c_str(), builder.text(Text::app_title), buttons | MB_ICONQUESTION);
}

}  // namespace tessarwick::builder
