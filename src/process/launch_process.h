/*
** Starting one extracted program as an independent process.
*/
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

namespace tessarwick {

// Starts `program` with the quoted command line, no inherited handles, a
// new process group and its own folder as working directory. `record` is
// zeroed first; on success the caller owns both handles. Throws
// Failure::program_start_failed when the process cannot be created.
void launch_process(const std::filesystem::path& program, const std::string& arguments,
                    PROCESS_INFORMATION& record);

}  // namespace tessarwick
