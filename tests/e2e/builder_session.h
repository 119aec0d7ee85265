// One run of Tessarwick.Builder under Wine, worked by tw-builder-drive, and
// what it saw: message boxes, list rows, control states, the build result.
#pragma once

#include "launcher_session.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tessarwick::e2e {

struct BuilderRun {
    std::vector<std::pair<std::string, Fields>> records;  // in the order they were made

    std::vector<Fields> all(const std::string& kind) const;
    // The rows of the list with control id `list` as last read, each as its cells.
    std::vector<std::vector<std::string>> rows(int list) const;
    // The last record of `kind` whose `key` is `value`; empty when none.
    Fields last(const std::string& kind, const std::string& key = "", const std::string& value = "") const;
    bool ended_cleanly() const;  // the Builder closed in time with exit code 0, and nothing was missing
};

struct BuilderOptions {
    std::vector<std::string> actions{};
    std::filesystem::path open{};          // a file the Builder opens at its start
    std::string language = "C.UTF-8";  // the user's interface language (LC_ALL); C is US English
    bool keep_settings = false;        // what the Builder remembered from the run before; else it starts afresh
    std::filesystem::path program{};   // a copy of the Builder to run; else the build's own
};

std::filesystem::path builder_program();

// Runs the Builder with its records in `work_dir`. Throws when the helper
// itself fails.
BuilderRun run_builder(const std::filesystem::path& work_dir, const std::string& run_id, const BuilderOptions& options);

}  // namespace tessarwick::e2e
