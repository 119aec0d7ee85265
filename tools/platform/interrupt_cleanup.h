/*
** The file a command is writing, removed when the tool is interrupted
** (Ctrl+C, SIGTERM or SIGHUP; on Windows Ctrl+C, Ctrl+Break or closing the
** console) so that no half-written file is left behind.
*/
#pragma once

#include "platform/failure.h"
#include "platform/platform_texts.h"

#include <filesystem>

namespace tessarwick::platform {

// While it lives, an interruption removes `path` and then ends the tool as
// the interruption would have without it (by the signal on POSIX systems,
// with STATUS_CONTROL_C_EXIT on Windows). One at a time: the tool writes
// one file at a time.
class InterruptCleanup {
public:
    explicit InterruptCleanup(const std::filesystem::path& path);
    ~InterruptCleanup();
    InterruptCleanup(const InterruptCleanup&) = delete;
    InterruptCleanup& operator=(const InterruptCleanup&) = delete;
};

// Thrown by stop_if_interrupted(): the work fails as on any other error and
// removes its file on the way out; the cleanup then ends the tool.
struct Interrupted : Failure {
    Interrupted() : Failure(Text::interrupted) {}
};

// Called between writes. On Windows the interruption arrives on a thread
// of its own while the file is still open, and an open file cannot be
// removed there: this lets the writer stop instead. A no-op on POSIX
// systems, whose signal handler removes the file itself.
void stop_if_interrupted();

}  // namespace tessarwick::platform
