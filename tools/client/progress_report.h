/*
** How long work tells its caller how far it has come.
*/
#pragma once

#include <cstdint>
#include <functional>

namespace tessarwick::pack {

// Called with the bytes done so far and the total; may be empty.
using ProgressReport = std::function<void(std::uint64_t done, std::uint64_t total)>;

}  // namespace tessarwick::pack
