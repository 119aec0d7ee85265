/*
** Starting one extracted program as an independent process, through the
** launcher's one process-creation call, which the agent's start shares.
*/
#pragma once

#include "package/wide_text.h"
#include "process/handle_owners.h"

#include <filesystem>
#include <string>

#include <windows.h>

namespace tessarwick {

// Starts `program` with the quoted command line, no inherited handles, a
// new process group and its own folder as working directory, and returns
// the owner of its handles. Throws Failure::program_start_failed when the
// process cannot be created.
ProcessHandles launch_process(const std::filesystem::path& program, const std::string& arguments);

// The one CreateProcessW of the launcher: `program` unquoted as the
// application name and quoted before `arguments` on the command line, no
// inherited handles, the launcher's environment, a STARTUPINFOW of zeros
// but its size. Returns the owner of the process's handles, empty when the
// process did not start.
ProcessHandles create_process(const std::filesystem::path& program, const wide_string& arguments,
                              DWORD creation_flags, const std::filesystem::path& working_directory);

}  // namespace tessarwick
