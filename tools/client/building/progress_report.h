/*
** How long work tells its caller how far it has come.
*/
#pragma once

#include <cstdint>
#include <functional>

namespace tessarwick::client {

// Called with the bytes done so far and the total; may be empty. It may
// throw to stop the work (a Cancel button): the work then ends, and cleans
// up, as on any failure.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;

}  // namespace tessarwick::client
