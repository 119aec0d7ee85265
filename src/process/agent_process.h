/*
** The proxy agent, as both modes start and stop it: the agent's quoted
** path, then --config and the quoted path of the workspace's
** client.generated.ini, nothing escaped; stopped by termination with exit
** code 0 and a wait of at most 2000 ms. What differs between the classic
** sequence and the native window (the creation flags, the working folder)
** is passed in.
*/
#pragma once

#include "process/handle_owners.h"

#include <filesystem>

#include <windows.h>

namespace tessarwick {

// Starts `agent` with the configuration of workspace `root` and returns the
// owner of its handles, empty when the agent could not be started.
ProcessHandles start_agent(const std::filesystem::path& agent, const std::filesystem::path& root,
                           DWORD creation_flags, const std::filesystem::path& working_directory);

// Terminates the agent with exit code 0 and waits at most 2000 ms for it to
// end. Neither outcome is examined; its handles stay open.
void stop_agent(HANDLE agent);

}  // namespace tessarwick
