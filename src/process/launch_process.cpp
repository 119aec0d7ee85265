#include "process/launch_process.h"

#include "package/launcher_failure.h"
#include "process/command_line.h"

#include <vector>

namespace tessarwick {

void launch_process(const std::filesystem::path& program, const std::string& arguments,
                    PROCESS_INFORMATION& record) {
    const wide_string wide_arguments = utf8_to_wide(arguments);
    record = PROCESS_INFORMATION{};
    if (!create_process(program, wide_arguments, CREATE_NEW_PROCESS_GROUP, program.parent_path(), record)) {
        throw_failure(Failure::program_start_failed);
    }
}

bool create_process(const std::filesystem::path& program, const wide_string& arguments, DWORD creation_flags,
                    const std::filesystem::path& working_directory, PROCESS_INFORMATION& record) {
    const wide_string line = quoted_command_line(program.native(), arguments);
    // CreateProcessW may write into its command line, so it gets a copy.
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, creation_flags, nullptr,
                          working_directory.c_str(), &startup, &record) != 0;
}

}  // namespace tessarwick
