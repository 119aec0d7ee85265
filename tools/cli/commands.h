/*
** The commands of tessarwick-pack. Each takes the arguments after its name,
** prints its own --help, and throws UsageError or a runtime error for the
** entry point to report; the return value is the exit code otherwise.
*/
#pragma once

#include "client/finding.h"

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessarwick::cli {

struct Console {
    std::ostream& out;
    std::ostream& err;
    bool err_is_terminal = false;  // progress lines only on a terminal
};

using Arguments = std::vector<std::string>;

int build_command(const Arguments& arguments, const Console& console);
int inspect_command(const Arguments& arguments, const Console& console);
int extract_command(const Arguments& arguments, const Console& console);
int init_command(const Arguments& arguments, const Console& console);
int diff_command(const Arguments& arguments, const Console& console);

// A failure of a command whose exit code 1 has a meaning of its own (diff:
// the two differ): reported as an error with exit code 2.
struct CommandTrouble : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "tessarwick-pack: error: " or "tessarwick-pack: warning: " and the
// finding's line, on standard error.
void print_finding(const Console& console, const client::Finding& finding);

// "tessarwick-pack: warning: " and the text, on standard error.
void print_warning(const Console& console, const std::string& warning);

}  // namespace tessarwick::cli
