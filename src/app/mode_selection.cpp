/*
 * Hands the prepared workspace to the classic sequence or the native client.
 */
#include "app/mode_selection.h"

#include "app/classic_launch.h"
#include "app/mode_settings.h"
#include "native/native_window.h"
#include "package/launcher_failure.h"

namespace tessarwick {

int run_selected_mode(const Metadata& metadata, const PreparedWorkspace& workspace) {
    const ModeSettings mode = read_mode_settings(metadata);
    if (!mode.native_mode) return run_classic_launch(metadata, workspace.root, workspace.extracted_files);
    // Checked after the classic branch has returned, so a missing agent raises this failure in
    // native mode only.
    if (workspace.extracted_files.count(mode.agent_name) == 0) throw_failure(Failure::agent_missing);
    return run_native_client(workspace.root, metadata);
}

}  // namespace tessarwick
