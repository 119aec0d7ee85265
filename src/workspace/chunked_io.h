/*
** Whole-buffer reads and writes through streams, in parts the platform
** accepts: on Windows the run-time's and the system's read and write calls
** take 32-bit counts, so one transfer of 2 GiB or more comes back short or
** never ends.
*/
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessarwick {

// The most one read or write asks for.
inline constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// Fills `buffer` from `in`. False when a read fails or the stream ends first.
bool read_in_parts(std::istream& in, std::string& buffer, std::size_t largest = kLargestTransfer);

// Writes `data` to `out`, stopping at the first failed write, which the
// stream's state then shows.
void write_in_parts(std::ostream& out, std::string_view data, std::size_t largest = kLargestTransfer);

}  // namespace tessarwick
