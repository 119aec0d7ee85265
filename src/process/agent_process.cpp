/*
** The agent's command line is built here alone, from the workspace it
** belongs to, so that both modes hand it the same configuration file.
*/
#include "process/agent_process.h"

#include "config/runtime_config.h"
#include "package/launcher_failure.h"
#include "process/launch_process.h"

namespace tessarwick {
namespace {

constexpr DWORD kAgentStopWaitMs = 2000;

}  // namespace

bool start_agent(const std::filesystem::path& agent, const std::filesystem::path& root, const AgentStart& how,
                 PROCESS_INFORMATION& record) {
    const wide_string arguments = L"--config \"" + (root / kRuntimeConfigName).native() + L"\"";
    if (how.clear_record_first) record = PROCESS_INFORMATION{};
    if (create_process(agent, arguments, how.creation_flags, how.working_directory, record)) return true;
    record = PROCESS_INFORMATION{};
    if (how.throw_on_failure) throw_failure(Failure::program_start_failed);
    return false;
}

void stop_agent(HANDLE agent) {
    TerminateProcess(agent, 0);
    WaitForSingleObject(agent, kAgentStopWaitMs);
}

}  // namespace tessarwick
