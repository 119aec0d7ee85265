/*
** What the native window reads of the metadata, as UTF-8: the window
** converts the texts itself, so a failed conversion is its own failure.
*/
#pragma once

#include "package/metadata.h"

#include <string>

namespace tessarwick {

struct NativeSettings {
    std::string agent_name;  // the file of the agent inside the workspace
    bool cleanup = false;    // remove the workspace when the window closes
    std::string title;       // product_name
};

NativeSettings read_native_settings(const Metadata& metadata);

}  // namespace tessarwick
