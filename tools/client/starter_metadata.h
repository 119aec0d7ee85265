/*
** The metadata file `tessarwick-pack init` writes for an operator to start
** from.
*/
#pragma once

#include <string_view>

namespace tessarwick::client {

// Every key the launcher reads, each at the value it uses when the key is
// absent (where that differs between the places that read a key, a comment
// says so), and a route example. Comments are lines without an equals
// sign; the example route begins with one. The launcher skips both.
std::string_view starter_metadata();

}  // namespace tessarwick::client
