/*
** The one line on a terminal that shows the progress of long work.
*/
#pragma once

#include "cli/cli_texts.h"
#include "client/building/progress_report.h"

#include <ostream>

namespace tessarwick::cli {

// Rewrites one line on `terminal` ("building: 42% of 1.2 GiB", `label`
// in `language`) whenever the whole percentage changes, for work of at
// least 64 MiB; the line is erased when the work is done.
client::ProgressReport progress_line(std::ostream& terminal, platform::Language language, Text label);

}  // namespace tessarwick::cli
