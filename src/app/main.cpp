/*
** The entry point, and the one place where a failed run is reported: one
** message box with the failure's own text, then exit code 1.
*/
#include "app/launcher_run.h"
#include "package/wide_text.h"

#include <exception>

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return tessarwick::run_launcher();
    } catch (const std::exception& failure) {
        MessageBoxW(nullptr, tessarwick::utf8_to_wide(failure.what()).c_str(), L"Tessarwick", MB_OK | MB_ICONERROR);
        return 1;
    }
}
