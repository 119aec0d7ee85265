/*
** Whole files held in one buffer, read and written through streams in
** parts the platform accepts: on Windows the run-time's and the system's
** read and write calls take 32-bit counts, so one transfer of 2 GiB or
** more comes back short or never ends. The launcher reads itself this way
** and writes every file of the workspace (client.generated.ini and each
** extracted entry) with write_file.
*/
#pragma once

#include <cstddef>
#include <filesystem>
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

// Creates or truncates `path` and writes `data`. False when the file cannot
// be opened, or when a write or the close fails (a full disk must not pass
// for success). A path holding a NUL is refused: the system would cut it
// there and write a different file.
bool write_file(const std::filesystem::path& path, std::string_view data);

}  // namespace tessarwick
