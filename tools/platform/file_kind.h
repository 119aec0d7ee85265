/*
** What a path names, for the tool's outputs: only a regular file, or
** nothing yet, may be written over.
*/
#pragma once

#include "platform/message.h"

#include <filesystem>

namespace tessarwick::platform {

// What `path` names when that is not a regular file, followed through
// symbolic links, with the verb: "is a directory", "is a device", "is a
// FIFO (named pipe)", "is a socket", or "is not a regular file"; empty for
// a regular file and for a path that names nothing (yet).
Message unusable_kind(const std::filesystem::path& path);

}  // namespace tessarwick::platform
