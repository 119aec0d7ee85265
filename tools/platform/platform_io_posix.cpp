/*
** POSIX systems pass arguments as bytes, which the tool takes for UTF-8,
** and write bytes to their streams unchanged.
*/
#include "platform/platform_io.h"

#include <unistd.h>

namespace tessarwick::platform {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

void restore_console() {}

bool standard_error_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace tessarwick::platform
