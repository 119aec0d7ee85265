/*
** The metadata file `tessarwick-pack init` writes for an operator to start
** from.
*/
#pragma once

#include <string_view>

namespace tessarwick::client {

// Every key the launcher reads at a value that every place reading it
// reads as it reads the key's absence, with comments, and a route example.
// agent_name has no such value and gets a comment in place of a line.
// Comments are lines without an equals sign; the example route begins with
// one. The launcher skips both.
std::string_view starter_metadata();

}  // namespace tessarwick::client
