/*
** The settings of the classic launch sequence, as the launcher interprets
** them. The generator shows the same interpretation to operators.
*/
#pragma once

#include "package/metadata.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessarwick {

struct ClassicSettings {
    std::string launcher_name;
    std::string shield_name;
    std::string launcher_args;
    std::string shield_args;
    bool launcher_first = false;  // only the exact text "launcher,shield"
    std::uint32_t pause_ms = 0;
    bool cleanup = false;
    std::string agent_name;  // empty: no agent
    bool agent_enabled = false;
};

ClassicSettings read_classic_settings(const Metadata& metadata);

// Whether the settings ask for an agent: enabled and named. It starts only
// when that name was also packaged.
bool agent_requested(const ClassicSettings& settings);

// A decimal int32 as the standard string-to-int conversion reads it (leading
// white space, one sign); 500 when unusable or followed by anything, 0 when
// negative.
std::uint32_t parse_shield_wait_ms(std::string_view value);

// The same reading, but empty when the value is unusable, so the generator
// can tell an operator's 500 from the fallback.
std::optional<std::uint32_t> requested_shield_wait_ms(std::string_view value);

}  // namespace tessarwick
