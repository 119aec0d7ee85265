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

// While it lives, standard output carries bytes unchanged (no newline
// translation) and a console shows UTF-8. When it goes, what was written is
// flushed and the console gets back the output code page it had, so that
// the command prompt the tool ran in reads as before.
class StandardStreams {
public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;
};

// The console's code page given back now: for what ends the tool without
// unwinding (an interruption). Does nothing a second time.
void restore_console();

bool standard_error_is_terminal();

}  // namespace tessarwick::platform
