/*
** The launcher's own executable file, read whole (less a signature).
*/
#pragma once

#include <string>

namespace tessarwick {

// The bytes of the running executable, package included, as
// read_image_file gives them. Throws Failure::self_unlocatable when its path
// is unavailable or longer than 259 units.
std::string read_self_image();

}  // namespace tessarwick
