/*
 * Reads the mode switch and the agent's name with their mode_selection defaults, which can differ
 * from those the classic launch uses.
 */
#include "app/mode_settings.h"

#include "config/metadata_keys.h"

namespace tessarwick {

ModeSettings read_mode_settings(const Metadata& metadata) {
    ModeSettings settings;
    settings.native_mode =
        parse_bool(read_setting(metadata, MetadataKey::native_mode, ReadPlace::mode_selection), false);
    settings.agent_name = read_setting(metadata, MetadataKey::agent_name, ReadPlace::mode_selection);
    return settings;
}

}  // namespace tessarwick
