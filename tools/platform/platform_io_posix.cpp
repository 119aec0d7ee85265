/*
** POSIX systems pass arguments as bytes, which the tool takes for UTF-8,
** and write bytes to their streams unchanged. The language of messages is
** the locale's, by the usual order of the variables (LC_ALL over
** LC_MESSAGES over LANG); "zh_CN.UTF-8", "zh_TW" and "zh" are Chinese.
*/
#include "platform/platform_io.h"

#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace tessarwick::platform {

Language user_language() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') continue;
        return std::strncmp(value, "zh", 2) == 0 ? Language::chinese : Language::english;
    }
    return Language::english;
}

std::vector<std::string> utf8_arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

struct StandardStreams::Consoles {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

void restore_console() {}

bool standard_error_is_terminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace tessarwick::platform
