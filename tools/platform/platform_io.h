/*
** The little the command-line tool needs from the operating system beyond
** files: its arguments as UTF-8 and the nature of its standard streams.
*/
#pragma once

#include <string>
#include <vector>

namespace tessarwick::platform {

// The arguments after the program name, in UTF-8 on every platform.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard output carries bytes unchanged (no newline translation) and a
// console shows UTF-8.
void prepare_standard_streams();

bool standard_error_is_terminal();

}  // namespace tessarwick::platform
