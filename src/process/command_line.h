/*
** The command-line quoting rule for every started program.
*/
#pragma once

#include "package/wide_text.h"

namespace tessarwick {

// "<program>" and, only when `arguments` is not empty, one space and the
// arguments. Nothing is escaped: quoting inside the arguments is the
// caller's affair.
wide_string quoted_command_line(const wide_string& program, const wide_string& arguments);

}  // namespace tessarwick
