/*
** What the mode selection reads of the metadata. Kept apart from the
** selection itself (the end of the run, in main.cpp), which starts the
** chosen mode, so that the tool shows the launcher's own reading.
*/
#pragma once

#include "package/metadata.h"

#include <string>

namespace tessarwick {

struct ModeSettings {
    bool native_mode = false;  // only a truth word selects the native mode
    std::string agent_name;    // the agent the native mode requires among the extracted files
};

ModeSettings read_mode_settings(const Metadata& metadata);

}  // namespace tessarwick
