/*
** The launcher's run, from its own file to its exit code, and the one
** place where a failed run is reported.
**
** The run is a straight line on the launcher's only thread:
**   1. its own path from the module, in a buffer of the classic path size;
**      the file read whole (read_image_file: a signature is left out);
**   2. the package opened at the end of that image, its metadata parsed;
**   3. the workspace: temp_root makes the run's folder, client.generated.ini
**      is written into it, then every package entry is extracted beside it
**      (so an entry of that name replaces the configuration);
**   4. native_mode chooses the classic sequence, which returns 0, or the
**      launcher's own window, whose result is the exit code; the native
**      mode first requires the agent among the extracted files.
** Every step throws its failure and nothing is undone: the folder and the
** files written so far stay. wWinMain shows the failure's text in one
** message box and exits with 1.
*/
#include "app/classic_launch.h"
#include "app/image_file.h"
#include "app/mode_settings.h"
#include "config/runtime_config.h"
#include "failure/launcher_failure.h"
#include "native/native_window.h"
#include "package/extraction.h"
#include "package/metadata.h"
#include "package/package_reader.h"
#include "package/wide_text.h"
#include "workspace/temp_root.h"

#include <exception>
#include <filesystem>
#include <string>

#include <windows.h>

namespace tessarwick {
namespace {

std::string read_self_image() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
    if (length == 0 || length == MAX_PATH) throw_failure(Failure::self_unlocatable);
    return read_image_file(std::filesystem::path(std::wstring(buffer, length)));
}

int run_launcher() {
    const std::string image = read_self_image();
    const OpenedPackage package = open_package(image);
    const Metadata metadata = parse_metadata(package.metadata_text);

    const std::filesystem::path root = temp_root(metadata);
    write_runtime_config(root, metadata);
    const ExtractedFiles extracted_files = extract_package_files(image, package, root);

    const ModeSettings mode = read_mode_settings(metadata);
    if (!mode.native_mode) return run_classic_launch(metadata, root, extracted_files);
    if (extracted_files.count(mode.agent_name) == 0) throw_failure(Failure::agent_missing);
    return run_native_client(root, metadata);
}

}  // namespace
}  // namespace tessarwick

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    try {
        return tessarwick::run_launcher();
    } catch (const std::exception& failure) {
        MessageBoxW(nullptr, tessarwick::utf8_to_wide(failure.what()).c_str(), L"Tessarwick", MB_OK | MB_ICONERROR);
        return 1;
    }
}
