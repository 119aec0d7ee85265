// Reads tw-builder-drive's records back; the rows of a list read several
// times are those of the last reading.
#include "builder_session.h"

#include "wine.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessarwick::e2e {

std::vector<Fields> BuilderRun::all(const std::string& kind) const {
    std::vector<Fields> found;
    for (const auto& [record_kind, fields] : records) {
        if (record_kind == kind) found.push_back(fields);
    }
    return found;
}

std::vector<std::vector<std::string>> BuilderRun::rows(int list) const {
    const std::string id = std::to_string(list);
    std::vector<std::vector<std::string>> found;
    for (const auto& [kind, fields] : records) {
        if (kind == "list" && fields.at("id") == id) found.clear();
        if (kind != "row" || fields.at("list") != id) continue;
        std::vector<std::string> cells;
        for (int column = 0; fields.count("c" + std::to_string(column)); ++column) {
            cells.push_back(fields.at("c" + std::to_string(column)));
        }
        found.push_back(cells);
    }
    return found;
}

Fields BuilderRun::last(const std::string& kind, const std::string& key, const std::string& value) const {
    Fields found;
    for (const Fields& fields : all(kind)) {
        if (key.empty() || (fields.count(key) && fields.at(key) == value)) found = fields;
    }
    return found;
}

bool BuilderRun::ended_cleanly() const {
    const Fields end = last("builder");
    return all("missing").empty() && end.count("exit") && end.at("exit") == "0" && end.at("timed_out") == "0";
}

std::filesystem::path builder_program() {
    return windows_bin() / "tools" / "builder" / "Tessarwick.Builder.exe";
}

BuilderRun run_builder(const std::filesystem::path& work_dir, const std::string& run_id, const BuilderOptions& options) {
    const std::filesystem::path out = work_dir / ("builder-" + run_id + ".records");
    // Actions go through a file: a command line would pass through the
    // system's code page, which may not hold every character typed.
    const std::filesystem::path actions = work_dir / ("builder-" + run_id + ".actions");
    {
        std::ofstream file(actions, std::ios::binary);
        for (const std::string& action : options.actions) file << action << '\n';
    }
    const std::vector<std::string> args{"--out", windows_path(out), "--timeout-ms", "150000",
                                        "--actions", windows_path(actions)};
    // A Wine desktop of its own: the keys the helper presses go to the
    // foreground window of its desktop, which no test running beside it
    // takes away.
    std::vector<std::string> command = {"/desktop=tw-builder-" + std::to_string(getpid()) + "-" + run_id + ",1280x800",
                                        windows_path(helper_program("tw-builder-drive"))};
    command.insert(command.end(), args.begin(), args.end());
    if (options.keep_settings) command.push_back("--keep-settings");
    command.insert(command.end(), {"--", windows_path(options.program.empty() ? builder_program() : options.program)});
    if (!options.open.empty()) command.push_back(windows_path(options.open));
    WineRun how;
    how.env = {"LC_ALL=" + options.language};
    const CommandResult helper = run_wine("explorer", command, std::chrono::seconds(180), how);
    if (helper.timed_out || helper.exit_status != 0) {
        throw std::runtime_error("tw-builder-drive failed (status " + std::to_string(helper.exit_status) +
                                 ", timed out " + std::to_string(helper.timed_out) + ")");
    }
    BuilderRun run;
    std::istringstream in(read_file(out));
    for (std::string line; std::getline(in, line);) run.records.push_back(parse_record(line));
    return run;
}

}  // namespace tessarwick::e2e
