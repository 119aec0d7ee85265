/*
** Writing a client's identity (version information and icon) into a PE
** image, and reading it back out.
*/
#pragma once

#include "pe/icon_file.h"
#include "pe/version_resource.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessarwick::pe {

// A copy of the bare stub `pe_image` whose only version resource (US
// English) is `version`, and, when `icon` is given, whose only icon is
// that icon: every group icon and icon image of the stub is replaced by
// one group with all of its images. Other resources are kept as they are.
// Throws platform::Failure for a malformed image ("not a valid PE image:
// ..."), for one that carries a signature or bytes after the image (such
// as a package: append the package after stamping), and for one laid out
// so that the edit would overwrite bytes that belong to something else.
std::string stamp_identity(std::string_view pe_image, const VersionInfo& version, const IconFile* icon);

struct ImageIdentity {
    std::optional<VersionInfo> version;  // the first version resource, if any
    std::size_t icon_groups = 0;
    std::size_t icon_images = 0;
};

// Works on a client too: bytes after the image are not looked at. Throws
// for a malformed image or version resource.
ImageIdentity read_identity(std::string_view pe_image);

}  // namespace tessarwick::pe
