#include "app/mode_selection.h"

#include "app/classic_launch.h"
#include "native/native_window.h"

#include <stdexcept>

namespace tessarwick {

int run_selected_mode(const Metadata& metadata, const PreparedWorkspace& workspace) {
    if (!parse_bool(read_value(metadata, "native_mode", ""), false)) {
        return run_classic_launch(metadata, workspace.root, workspace.extracted_files);
    }
    const std::string agent_name = read_value(metadata, "agent_name", "tessarwick-agent.exe");
    if (workspace.extracted_files.count(agent_name) == 0) {
        throw std::runtime_error("原生 C++ 客户端 payload 缺少 Agent");
    }
    return run_native_client(workspace.root, metadata);
}

}  // namespace tessarwick
