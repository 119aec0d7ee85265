/*
** The proxy agent, as both modes start and stop it: the agent's quoted
** path, then --config and the quoted path of the workspace's
** client.generated.ini, nothing escaped; stopped by termination with exit
** code 0 and a wait of at most 2000 ms. What differs between the classic
** sequence and the native window is passed in.
*/
#pragma once

#include <filesystem>

#include <windows.h>

namespace tessarwick {

struct AgentStart {
    DWORD creation_flags;                     // the native mode adds CREATE_NO_WINDOW
    std::filesystem::path working_directory;  // the classic mode takes the agent's folder
    bool clear_record_first;                  // the native record is known to be all zero
    bool throw_on_failure;                    // else a failed start only returns false
};

// Starts `agent` with the configuration of workspace `root`, filling
// `record`: true on success, when the caller owns both handles. A failed
// start leaves `record` all zero and throws Failure::program_start_failed
// or returns false, as `how` says.
bool start_agent(const std::filesystem::path& agent, const std::filesystem::path& root, const AgentStart& how,
                 PROCESS_INFORMATION& record);

// Terminates the agent with exit code 0 and waits at most 2000 ms for it to
// end. Neither outcome is examined; its handles stay open.
void stop_agent(HANDLE agent);

}  // namespace tessarwick
