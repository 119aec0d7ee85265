/*
** The classic sequence. Only the agent is ever stopped by the launcher; the
** first program is left to run on its own. The agent is stopped on the way
** out of a failed start too, so that it never outlives the launcher holding
** the ports the player's next attempt needs. The handles of all three
** programs are closed only at the very end, after the workspace removal:
** agent, first, second.
*/
#include "app/classic_launch.h"

#include "app/classic_settings.h"
#include "failure/launcher_failure.h"
#include "process/agent_process.h"
#include "process/handle_owners.h"
#include "process/launch_process.h"

#include <windows.h>

namespace tessarwick {
namespace {

constexpr DWORD kAgentSettleMs = 200;

const std::filesystem::path* find_program(const ExtractedFiles& extracted_files, const std::string& name) {
    const auto found = extracted_files.find(name);
    return found == extracted_files.end() ? nullptr : &found->second;
}

struct Start {
    const std::filesystem::path* program;
    const std::string* arguments;
};

}  // namespace

int run_classic_launch(const Metadata& metadata, const std::filesystem::path& root,
                       const ExtractedFiles& extracted_files) {
    const ClassicSettings settings = read_classic_settings(metadata);
    const std::filesystem::path* launcher = find_program(extracted_files, settings.launcher_name);
    const std::filesystem::path* shield = find_program(extracted_files, settings.shield_name);
    if (launcher == nullptr || shield == nullptr) throw_failure(Failure::programs_missing);

    ProcessHandles agent;
    ProcessHandles first;
    ProcessHandles second;

    const std::filesystem::path* agent_program =
        agent_requested(settings) ? find_program(extracted_files, settings.agent_name) : nullptr;
    if (agent_program != nullptr) {
        agent = start_agent(*agent_program, root, CREATE_NEW_PROCESS_GROUP, agent_program->parent_path());
        if (!agent) throw_failure(Failure::program_start_failed);
        Sleep(kAgentSettleMs);
    }

    const Start shield_start{shield, &settings.shield_args};
    const Start launcher_start{launcher, &settings.launcher_args};
    const Start& first_start = settings.launcher_first ? launcher_start : shield_start;
    const Start& second_start = settings.launcher_first ? shield_start : launcher_start;
    try {
        first = launch_process(*first_start.program, *first_start.arguments);
        Sleep(settings.pause_ms);
        second = launch_process(*second_start.program, *second_start.arguments);
    } catch (...) {
        if (agent) stop_agent(agent.process());
        agent.reset();
        throw;
    }

    if (second) WaitForSingleObject(second.process(), INFINITE);
    if (agent) stop_agent(agent.process());
    if (settings.cleanup) std::filesystem::remove_all(root);

    agent.reset();
    first.reset();
    second.reset();
    return 0;
}

}  // namespace tessarwick
