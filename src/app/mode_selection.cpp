#include "app/mode_selection.h"

#include "app/classic_launch.h"
#include "native/native_window.h"
#include "package/launcher_failure.h"

namespace tessarwick {

int run_selected_mode(const Metadata& metadata, const PreparedWorkspace& workspace) {
    if (!parse_bool(read_value(metadata, "native_mode", ""), false)) {
        return run_classic_launch(metadata, workspace.root, workspace.extracted_files);
    }
    const std::string agent_name = read_value(metadata, "agent_name", "tessarwick-agent.exe");
    if (workspace.extracted_files.count(agent_name) == 0) throw_failure(Failure::agent_missing);
    return run_native_client(workspace.root, metadata);
}

}  // namespace tessarwick
