/*
** The metadata keys the launcher reads: the checks warn of any other, and
** the Builder gives each of these a field of its own.
*/
#pragma once

#include <string_view>

namespace tessarwick::client {

// A route entry is this prefix and the route's name.
inline constexpr std::string_view kRoutePrefix = "route.";

// Every key the launcher reads besides the route entries, by name.
inline constexpr std::string_view kLauncherKeys[] = {
    "agent_enabled", "agent_name", "cleanup", "company_name", "copyright", "file_description",
    "internal_name", "launch_order", "launcher_args", "launcher_name", "native_mode", "nodes",
    "original_filename", "output_name", "product_name", "shield_args", "shield_name", "shield_wait_ms",
    "version",
};

}  // namespace tessarwick::client
