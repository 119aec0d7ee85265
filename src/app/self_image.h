/*
** The launcher's own executable file, read whole.
*/
#pragma once

#include <string>

namespace tessarwick {

// The bytes of the running executable, package included.
std::string read_self_image();

}  // namespace tessarwick
