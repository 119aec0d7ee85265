/*
** The end of the run: native_mode chooses the classic sequence or the
** launcher's own window, whose result becomes the exit code.
*/
#pragma once

#include "app/workspace_preparation.h"
#include "package/metadata.h"

namespace tessarwick {

int run_selected_mode(const Metadata& metadata, const PreparedWorkspace& workspace);

}  // namespace tessarwick
