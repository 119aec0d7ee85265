/*
** One dialog procedure for every edit dialog: the dialog's description
** rides along in its user data.
*/
#include "builder/edit_dialog.h"

namespace tessarwick::builder {
namespace {

// Holds references only: run_edit_dialog keeps this struct on its stack, and DialogBoxParamW
// returns only once the dialog has ended, so they stay valid for each message that reads them.
struct Running {
    const BuilderWindow& builder;
    const EditDialog& dialog;
};

void show(HWND window, const Running& running) {
    SetWindowTextW(window, running.builder.text(running.dialog.title));
    for (const auto& [id, text] : running.dialog.texts) SetDlgItemTextW(window, id, running.builder.text(text));
    SetDlgItemTextW(window, IDOK, running.builder.text(Text::button_ok));
    SetDlgItemTextW(window, IDCANCEL, running.builder.text(Text::button_cancel));
    // Runs last, so the dialog's own function finds the labels and buttons already set.
    running.dialog.show(window);
}

INT_PTR CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Null until WM_INITDIALOG has stored it. WM_SETFONT, for one, arrives earlier, which is why
    // WM_INITDIALOG takes the pointer from lparam instead.
    const auto* running = reinterpret_cast<const Running*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(window, DWLP_USER, lparam);
        show(window, *reinterpret_cast<const Running*>(lparam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDOK && running->dialog.confirm(window)) EndDialog(window, IDOK);
        // Escape and the title bar's close button arrive as IDCANCEL too, and confirm is not
        // asked.
        if (LOWORD(wparam) == IDCANCEL) EndDialog(window, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool run_edit_dialog(BuilderWindow& builder, const EditDialog& dialog) {
    const Running running{builder, dialog};
    // A dialog that cannot be created returns 0 or -1, which counts as not confirmed, like Cancel.
    return DialogBoxParamW(builder.instance, MAKEINTRESOURCEW(dialog.resource), builder.window, procedure,
                           reinterpret_cast<LPARAM>(&running)) == IDOK;
}

void refuse_field(const BuilderWindow& builder, HWND dialog, int field, const std::wstring& reason) {
    MessageBoxW(dialog, reason.c_str(), builder.text(Text::app_title), MB_OK | MB_ICONWARNING);
    // As a dialog's own mnemonic does it: what is typed next replaces the value refused.
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, field)), TRUE);
}

}  // namespace tessarwick::builder
