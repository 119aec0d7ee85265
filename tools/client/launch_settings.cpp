/*
** The workspace folder name is made by the launcher's own function with
** process identifier 0, whose one digit is then swapped for a placeholder.
*/
#include "client/launch_settings.h"

#include "platform/wide_to_utf8.h"
#include "workspace/run_folder_name.h"

namespace tessarwick::client {

LaunchSettings interpret_settings(const Metadata& metadata) {
    LaunchSettings settings;
    settings.native_mode = parse_bool(read_value(metadata, "native_mode", ""), false);
    settings.classic = read_classic_settings(metadata);
    settings.native_agent = read_value(metadata, "agent_name", "tessarwick-agent.exe");
    std::string folder = platform::wide_to_utf8(run_folder_name(metadata, 0));
    folder.pop_back();
    settings.workspace_folder = folder + kPidPlaceholder;
    return settings;
}

}  // namespace tessarwick::client
