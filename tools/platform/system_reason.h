/*
** What an error of the system means for the operator, and what to do about
** it, in the operator's language: each error operators meet (a file in use
** by another program, access denied, a full disk, a read-only disk, a path
** that is not there or too long, ...) has a sentence of its own; any other
** is named with its number and the system's own text. Windows' codes and
** the C library's errno values are told apart by their category.
*/
#pragma once

#include "platform/message.h"

#include <system_error>

namespace tessarwick::platform {

Message system_reason(std::error_code error);

// The sentence for an errno value (the C library's codes, on Windows too).
Message errno_reason(int error);

// The error of the last failed stream operation, as the C library left it
// in errno (an I/O error when it left none); clear errno before the call.
// On Windows, a file another program holds open, which the C library
// reports as a denied access, is reported as what it is.
std::error_code last_stream_error();

}  // namespace tessarwick::platform
