/*
** Tessarwick.Builder: makes and edits a Tessarwick client in a window.
** The one place where the window's thread runs its message loop; a file
** named on the command line (a metadata file, or a client) is opened.
*/
#include "builder/builder_window.h"
#include "builder/control_ids.h"
#include "builder/main_window.h"
#include "platform/platform_io.h"

#include <commctrl.h>
#include <shellapi.h>

namespace tessarwick::builder {
namespace {

std::wstring file_to_open() {
    int count = 0;
    const LocalMemory<wchar_t**> arguments(CommandLineToArgvW(GetCommandLineW(), &count));
    return arguments && count > 1 ? arguments.get()[1] : L"";
}

bool is_list(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return lstrcmpW(name, WC_LISTVIEWW) == 0;
}

int run(HINSTANCE instance, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES |
                                                                          ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    BuilderWindow builder;
    builder.instance = instance;
    builder.language = platform::user_language();
    HWND window = create_main_window(builder, show, file_to_open());
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(TWB_ACCELERATORS));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Enter in a list acts on the list (edit the row, show the finding);
        // the dialog manager would make it the window's Enter.
        const bool list_enter = message.message == WM_KEYDOWN && message.wParam == VK_RETURN && is_list(message.hwnd);
        if (!TranslateAcceleratorW(window, accelerators, &message) &&
            (list_enter || !IsDialogMessageW(window, &message))) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        follow_focus(builder);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace
}  // namespace tessarwick::builder

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    return tessarwick::builder::run(instance, show);
}
