/*
** Progress of long work, and the one line on a terminal that shows it.
*/
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace tessarwick::pack {

// Called with the bytes done so far and the total; may be empty.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Rewrites one line on `terminal` ("building: 42% of 1.2 GiB") whenever the
// whole percentage changes, for work of at least 64 MiB; the line is
// erased when the work is done.
ProgressReport progress_line(std::ostream& terminal, std::string label);

}  // namespace tessarwick::pack
