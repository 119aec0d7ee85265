/*
 * Both ways of starting a program meet in create_process, which reports a failed start as an empty
 * owner; launch_process turns that into a throw.
 */
#include "process/launch_process.h"

#include "failure/launcher_failure.h"
#include "process/command_line.h"

#include <vector>

namespace tessarwick {

ProcessHandles launch_process(const std::filesystem::path& program, const std::string& arguments) {
    ProcessHandles started =
        create_process(program, utf8_to_wide(arguments), CREATE_NEW_PROCESS_GROUP, program.parent_path());
    if (!started) throw_failure(Failure::program_start_failed);
    return started;
}

ProcessHandles create_process(const std::filesystem::path& program, const wide_string& arguments,
                              DWORD creation_flags, const std::filesystem::path& working_directory) {
    const wide_string line = quoted_command_line(program.native(), arguments);
    // CreateProcessW may write into its command line, so it gets a copy.
    std::vector<wchar_t> buffer(line.begin(), line.end());
    // The copied range carries no terminator, and CreateProcessW reads the line up to a NUL.
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION record{};
    // An empty working_directory arrives as an empty string, not as the null that would mean the
    // launcher's current folder.
    if (!CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, creation_flags, nullptr,
                        working_directory.c_str(), &startup, &record)) {
        return {};
    }
    return ProcessHandles(record);
}

}  // namespace tessarwick
