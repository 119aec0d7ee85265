/*
** The settings of a client as the launcher will interpret them, read with
** the launcher's own readers so the tool can never tell a different story.
*/
#pragma once

#include "app/classic_settings.h"
#include "config/metadata_keys.h"
#include "package/metadata.h"

#include <string>

namespace tessarwick::client {

// Shown in place of the process identifier, which only the run knows.
inline constexpr const char* kPidPlaceholder = "<pid>";

struct LaunchSettings {
    bool native_mode = false;
    ClassicSettings classic;      // what the classic mode reads (cleanup is read alike in both modes)
    std::string native_agent;     // agent_name as the native mode reads it
    std::string workspace_folder; // UTF-8, ending in "_<pid>"
};

LaunchSettings interpret_settings(const Metadata& metadata);

// A true/false key as the launcher reads it: each place that reads one
// reads it alike (a truth word, else false), so the first place answers.
bool switch_on(const Metadata& metadata, MetadataKey key);

}  // namespace tessarwick::client
