/*
** The icon a PE image shows, read back out of its resources as an .ico,
** so that an editor opening a client can keep (and show) its icon.
*/
#pragma once

#include "pe/icon_file.h"

#include <optional>
#include <string_view>

namespace tessarwick::pe {

// The images of the image's first group icon (the one Explorer shows), in
// the group's order, or none when it has no group icon. Throws
// platform::Failure for a malformed image, a malformed group, or a group
// that names an icon image the image lacks.
std::optional<IconFile> read_image_icon(std::string_view pe_image);

}  // namespace tessarwick::pe
