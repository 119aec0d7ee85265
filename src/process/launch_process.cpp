#include "process/launch_process.h"

#include "package/launcher_failure.h"
#include "package/wide_text.h"
#include "process/command_line.h"

#include <vector>

namespace tessarwick {

void launch_process(const std::filesystem::path& program, const std::string& arguments,
                    PROCESS_INFORMATION& record) {
    const wide_string line = quoted_command_line(program.native(), utf8_to_wide(arguments));
    // CreateProcessW may write into its command line, so it gets a copy.
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    record = PROCESS_INFORMATION{};
    const std::filesystem::path directory = program.parent_path();

    if (!CreateProcessW(program.c_str(), buffer.data(), nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP,
                        nullptr, directory.c_str(), &startup, &record)) {
        throw_failure(Failure::program_start_failed);
    }
}

}  // namespace tessarwick
