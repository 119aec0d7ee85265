/*
** The agent's command line is built here alone, from the workspace it
** belongs to, so that both modes hand it the same configuration file.
*/
#include "process/agent_process.h"

#include "config/runtime_config.h"
#include "process/launch_process.h"

namespace tessarwick {
namespace {

constexpr DWORD kAgentStopWaitMs = 2000;

}  // namespace

ProcessHandles start_agent(const std::filesystem::path& agent, const std::filesystem::path& root,
                           DWORD creation_flags, const std::filesystem::path& working_directory) {
    const wide_string arguments = L"--config \"" + (root / kRuntimeConfigName).native() + L"\"";
    return create_process(agent, arguments, creation_flags, working_directory);
}

void stop_agent(HANDLE agent) {
    TerminateProcess(agent, 0);
    WaitForSingleObject(agent, kAgentStopWaitMs);
}

}  // namespace tessarwick
