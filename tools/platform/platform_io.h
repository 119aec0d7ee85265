/*
** The little the tools need from the operating system beyond files: the
** user's language, the arguments as UTF-8 and the nature of the standard
** streams.
*/
#pragma once

#include "platform/message.h"

#include <memory>
#include <string>
#include <vector>

namespace tessarwick::platform {

// The language of the user's interface: on Windows the user's UI language,
// elsewhere the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty. Chinese when that is Chinese, English otherwise.
Language user_language();

// The arguments after the program name, in UTF-8 on every platform.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// While it lives, standard output carries bytes unchanged (no newline
// translation), and a console shows what std::cout and std::cerr write as
// UTF-8, every character whole. When it goes, what was written is flushed
// and the console gets back the output code page it had, so that the
// command prompt the tool ran in reads as before.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

private:
    struct Consoles;  // Windows: the writers of the streams that are consoles
    std::unique_ptr<Consoles> consoles_;
};

// The console's code page given back now: for what ends the tool without
// unwinding (an interruption). Does nothing a second time.
void restore_console();

bool standard_error_is_terminal();

}  // namespace tessarwick::platform
