/*
** The commands of tessarwick-pack. Each takes the arguments after its name,
** prints its own --help, and throws UsageError or a runtime error for the
** entry point to report; the return value is the exit code otherwise.
*/
#pragma once

#include "client/checks/finding.h"
#include "platform/failure.h"

#include <ostream>
#include <string>
#include <vector>

namespace tessarwick::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
    bool err_is_terminal = false;  // progress lines only on a terminal
    platform::Language language = platform::Language::english;  // of every message
};

using Arguments = std::vector<std::string>;

int build_command(const Arguments& arguments, const Console& console);
int inspect_command(const Arguments& arguments, const Console& console);
int extract_command(const Arguments& arguments, const Console& console);
int init_command(const Arguments& arguments, const Console& console);
int diff_command(const Arguments& arguments, const Console& console);

// A failure of a command whose exit code 1 has a meaning of its own (diff:
// the two differ): reported as an error with exit code 2.
struct CommandTrouble : platform::Failure {
    using platform::Failure::Failure;
};

// "tessarwick-pack: error: " or "tessarwick-pack: warning: " and the
// finding's line, on standard error, in the console's language.
void print_finding(const Console& console, const client::Finding& finding);

// "tessarwick-pack: warning: " and the text, on standard error.
void print_warning(const Console& console, platform::Message warning);

}  // namespace tessarwick::cli
