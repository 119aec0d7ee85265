/*
** The build, off the window's thread: the command line's build of the
** form's client, then an inspection of what was written. It reports its
** progress and its end to the window as messages, and stops, leaving
** nothing behind, when cancelled while it writes.
*/
#pragma once

#include "builder/builder_window.h"
#include "client/building/client_builder.h"
#include "client/reading/client_inspection.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

namespace tessarwick::builder {

// wparam: thousandths done of the current phase; lparam: the phase.
inline constexpr UINT kBuildProgress = WM_APP + 1;
inline constexpr LPARAM kPhaseWriting = 0;
inline constexpr LPARAM kPhaseChecking = 1;

// lparam: a BuildOutcome for take_outcome.
inline constexpr UINT kBuildEnded = WM_APP + 2;

struct BuildOutcome {
    enum class Result { built, cancelled, failed };
    Result result = Result::failed;
    std::filesystem::path output;  // the client the build wrote, or was to write
    platform::Message failure;     // why it failed: the tool's message
    // What the build warned of beyond the form's findings: a signature
    // dropped from the stub, a large client's need of memory.
    std::vector<platform::Message> build_warnings;
    std::optional<client::ClientReport> report;  // of the client built, when it could be read back
    platform::Message report_failure;
};

BuildJobHandle start_build(HWND window, client::ClientSpec spec);

// Stops the writing; too late once the client is in place.
void cancel_build(BuildJob& job);

// Stops the writing, or the check of the client written: the window is
// closing and will read no outcome.
void abandon_build(BuildJob& job);

std::unique_ptr<BuildOutcome> take_outcome(LPARAM lparam);

}  // namespace tessarwick::builder
