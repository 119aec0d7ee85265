/*
** Values in messages: a path, a name or a key as the operator gave it,
** quoted. A value of any length may reach a message (a 50 MB path in a
** project file), so a long one keeps its start and its end and says how
** long it was, and the message stays a line a person can read.
*/
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessarwick::platform {

// Values up to this many bytes are quoted whole.
inline constexpr std::size_t kLongestQuoted = 1000;

// `value` in double quotes, each part of it shown through `shown`; longer
// than kLongestQuoted bytes, its first 600 and last 200 bytes (cut between
// UTF-8 sequences) around "…", then its length: "AAAA…AAAA" (52428800 B).
std::string quoted_value(std::string_view value, std::string (*shown)(std::string_view) = nullptr);

}  // namespace tessarwick::platform
