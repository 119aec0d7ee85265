/*
** The workspace folder name is made by the launcher's own function with
** process identifier 0, whose one digit is then swapped for a placeholder.
*/
#include "client/checks/launch_settings.h"

#include "app/mode_settings.h"
#include "platform/wide_to_utf8.h"
#include "workspace/run_folder_name.h"

#include <stdexcept>

namespace tessarwick::client {

LaunchSettings interpret_settings(const Metadata& metadata) {
    const ModeSettings mode = read_mode_settings(metadata);
    LaunchSettings settings;
    settings.native_mode = mode.native_mode;
    settings.classic = read_classic_settings(metadata);
    settings.native_agent = mode.agent_name;
    std::string folder = platform::wide_to_utf8(run_folder_name(metadata, 0));
    folder.pop_back();
    settings.workspace_folder = folder + kPidPlaceholder;
    return settings;
}

bool switch_on(const Metadata& metadata, MetadataKey key) {
    for (std::size_t place = 0; place < kReadPlaceCount; ++place) {
        if (!default_at(key, static_cast<ReadPlace>(place)).read()) continue;
        return parse_bool(read_setting(metadata, key, static_cast<ReadPlace>(place)), false);
    }
    throw std::logic_error("no place reads the key");
}

}  // namespace tessarwick::client
