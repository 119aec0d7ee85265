/*
** The name of a run's workspace folder: the product name made safe for a
** single path component, "_" and the process identifier.
*/
#pragma once

#include "package/metadata.h"
#include "package/wide_text.h"

#include <cstdint>

namespace tessarwick {

// The name of the product folder shared by all runs.
inline constexpr const char* kProductFolderName = "Tessarwick";

// product_name (at its run-folder default) with each of " * / : < > ? \ | made
// "_", one for one, then "_" and `process_id` in decimal.
wide_string run_folder_name(const Metadata& metadata, std::uint32_t process_id);

}  // namespace tessarwick
