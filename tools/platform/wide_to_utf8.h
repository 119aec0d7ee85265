/*
** UTF-16 back to UTF-8, for showing names the launcher builds in UTF-16.
*/
#pragma once

#include "package/wide_text.h"

#include <string>

namespace tessarwick::platform {

// A lone surrogate becomes U+FFFD.
std::string wide_to_utf8(const wide_string& text);

}  // namespace tessarwick::platform
