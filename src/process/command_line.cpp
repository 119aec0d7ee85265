/*
 * Joins program and arguments in a single buffer sized up front.
 */
#include "process/command_line.h"

namespace tessarwick {

wide_string quoted_command_line(const wide_string& program, const wide_string& arguments) {
    wide_string line;
    // The 3 counts two quotes and the separating space.
    line.reserve(program.size() + arguments.size() + 3);
    line.push_back('"');
    line.append(program);
    line.push_back('"');
    if (!arguments.empty()) {
        line.push_back(' ');
        line.append(arguments);
    }
    return line;
}

}  // namespace tessarwick
