/*
** Giving a PE image a new set of resources: the resource section is
** rebuilt and the headers that describe it are brought up to date.
*/
#pragma once

#include "pe/pe_image.h"
#include "pe/resource_tree.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

// A copy of `bytes` (parsed as `image`) holding exactly `resources`. The
// new section takes the old one's place when that is the image's last
// section or when the new one fits there; otherwise it becomes a new last
// section and the old one is cleared. Section headers, SizeOfImage,
// SizeOfInitializedData, the resource directory and the checksum follow.
//
// Refuses, with a message saying what to use instead, an image followed
// by other bytes (such as an appended package) or carrying a signature:
// those bytes would otherwise be dropped or invalidated without a word.
// Refuses an image Windows would not load (refuse_unloadable_layout), and
// one whose edit would overwrite bytes that belong to something else:
// sections whose file data overlap the headers or each other, a data
// directory running past the end of the image, no room for one more
// section (65535 already) when the resources need a new one.
std::string replace_resources(std::string_view bytes, const PeImage& image, const std::vector<Resource>& resources);

// The layout checks of replace_resources on their own: a layout Windows
// would not load, sections whose file data overlap the headers or each
// other, a data directory running past the end of the image.
void refuse_unsafe_layout(const PeImage& image);

}  // namespace tessarwick::pe
