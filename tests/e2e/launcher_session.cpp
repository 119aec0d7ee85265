// Reads tw-run's record lines back into plain structs.
#include "launcher_session.h"

#include "wine.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tessarwick::e2e {
namespace {

// Runs a client through the tw-run helper and turns the records it leaves into a RunResult.
// LauncherTest::run gives the run a number and calls run_client, which waits for the helper and
// passes its file to parse_records; there parse_record splits a line into fields, and unescape
// restores their values after the split. The fixture also writes the inputs and builds the
// clients, in a folder that SetUp must have prepared first.
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        // A character other than t, r or n stands for itself, so a doubled backslash gives one.
        out += next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
    }
    return out;
}

// A missing or empty field counts as 0, but text that is not a number makes std::stoull throw,
// which LauncherTest::run reports as a test failure.
std::uint64_t number(const Fields& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() || found->second.empty() ? 0 : std::stoull(found->second);
}

std::string text(const Fields& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? "" : found->second;
}

ProgramSeen program_from(const Fields& f) {
    ProgramSeen program;
    program.name = text(f, "name");
    program.pid = static_cast<std::uint32_t>(number(f, "pid"));
    program.command_line = text(f, "cmdline");
    program.working_directory = text(f, "cwd");
    program.created = number(f, "created");
    program.logged_end = number(f, "logged_end");
    program.running_after_launcher = number(f, "running") != 0;
    // Set only when the record has the field, so a program without a recorded exit is not given
    // exit code 0 here.
    if (f.count("exit")) program.exit_code = static_cast<std::uint32_t>(number(f, "exit"));
    program.exit_time = number(f, "exit_time");
    return program;
}

ControlSeen control_from(const Fields& f) {
    ControlSeen control;
    control.window_class = text(f, "class");
    control.text = text(f, "text");
    // Read as signed numbers, since ids and positions may be negative. Unlike number(), a missing
    // or empty field throws here.
    control.id = static_cast<int>(std::stoll(text(f, "id")));
    control.x = static_cast<int>(std::stoll(text(f, "x")));
    control.y = static_cast<int>(std::stoll(text(f, "y")));
    control.width = static_cast<int>(std::stoll(text(f, "width")));
    control.height = static_cast<int>(std::stoll(text(f, "height")));
    control.style = number(f, "style");
    return control;
}

WindowSeen window_from(const Fields& f) {
    WindowSeen window;
    window.step = static_cast<int>(number(f, "step"));
    window.window_class = text(f, "class");
    window.title = text(f, "title");
    window.style = number(f, "style");
    window.exstyle = number(f, "exstyle");
    window.width = static_cast<int>(std::stoll(text(f, "width")));
    window.height = static_cast<int>(std::stoll(text(f, "height")));
    return window;
}

// The order of the lines matters for controls: one belongs to the window record last read before
// it, and is dropped if there was none. Lines of an unknown kind are skipped.
RunResult parse_records(const std::string& records) {
    RunResult result;
    std::istringstream in(records);
    std::string line;
    while (std::getline(in, line)) {
        const auto [kind, f] = parse_record(line);
        if (kind == "launcher") {
            result.pid = static_cast<std::uint32_t>(number(f, "pid"));
            result.exit_code = static_cast<std::uint32_t>(number(f, "exit"));
            result.timed_out = number(f, "timed_out") != 0;
            result.created = number(f, "created");
            result.exit_time = number(f, "exit_time");
            result.peak_memory = number(f, "peak_memory");
        } else if (kind == "box") {
            result.boxes.push_back({text(f, "caption"), text(f, "text"), number(f, "owner") != 0,
                                    text(f, "buttons"), number(f, "icon") != 0});
        } else if (kind == "program") {
            result.programs.push_back(program_from(f));
        } else if (kind == "window") {
            result.windows.push_back(window_from(f));
        } else if (kind == "control" && !result.windows.empty()) {
            result.windows.back().controls.push_back(control_from(f));
        }
    }
    // Programs are put in order of creation, which tests rely on when they compare the names in
    // sequence.
    std::sort(result.programs.begin(), result.programs.end(),
              [](const ProgramSeen& a, const ProgramSeen& b) { return a.created < b.created; });
    return result;
}

}  // namespace

std::pair<std::string, Fields> parse_record(const std::string& line) {
    std::istringstream in(line);
    std::string kind, item;
    std::getline(in, kind, '\t');
    Fields fields;
    while (std::getline(in, item, '\t')) {
        // Split at the first equals sign, so cmdline=a=b keeps a=b as its value. An item without
        // one becomes both key and value, because npos + 1 wraps to 0.
        const std::size_t equals = item.find('=');
        fields[item.substr(0, equals)] = unescape(item.substr(equals + 1));
    }
    return {kind, fields};
}

// Finds the earliest started program of that name, or null. The pointer leads into this result's
// own list and must not outlive it.
const ProgramSeen* RunResult::program(const std::string& name) const {
    for (const ProgramSeen& seen : programs) {
        if (seen.name == name) return &seen;
    }
    return nullptr;
}

const ProgramSeen& RunResult::started(const std::string& name) const {
    // Static, so the reference returned for a missing program stays valid and the test can go on
    // to its other checks after the failure is recorded.
    static const ProgramSeen none;
    const ProgramSeen* seen = program(name);
    if (seen != nullptr) return *seen;
    ADD_FAILURE() << name << " was not started";
    return none;
}

std::vector<const ProgramSeen*> RunResult::all(const std::string& name) const {
    std::vector<const ProgramSeen*> found;
    for (const ProgramSeen& seen : programs) {
        if (seen.name == name) found.push_back(&seen);
    }
    return found;
}

// There are 10,000 ticks to a millisecond and the remainder is dropped: 19,999 ticks give 1.
std::uint64_t ms(std::uint64_t ticks) {
    return ticks / 10000;
}

// Checks all that failed runs have in common and returns the message for the caller to compare.
// With no box, or more than one, it records a failure and returns an empty text.
std::string reported_failure(const RunResult& result) {
    EXPECT_EQ(result.exit_code, 1u);
    if (result.boxes.size() != 1) {
        ADD_FAILURE() << result.boxes.size() << " message boxes, not one";
        return "";
    }
    const MessageBoxSeen& box = result.boxes.front();
    EXPECT_EQ(box.caption, "Tessarwick");
    EXPECT_FALSE(box.has_owner);
    EXPECT_EQ(box.buttons, "1");  // IDOK alone
    EXPECT_TRUE(box.has_icon);
    return box.text;
}

// Lists folders as well as files, relative to root, and sorts them because directory iteration has
// no fixed order. A missing root gives an empty list, so the caller's comparison fails instead of
// an exception ending the test.
std::vector<std::string> tree(const std::filesystem::path& root) {
    std::vector<std::string> paths;
    if (!std::filesystem::exists(root)) return paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        paths.push_back(entry.path().lexically_relative(root).string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

void LauncherTest::SetUp() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterized tests have slashes in their names, which would otherwise make nested folders.
    std::replace(name.begin(), name.end(), '/', '.');
    dir_ = std::filesystem::path(TW_E2E_RUNS) / name;
    // Cleared before the test, so files from an earlier execution cannot satisfy its checks.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(temp());
    std::filesystem::create_directories(dir_ / "inputs");
}

client::EntrySource LauncherTest::fake(const std::string& name) const {
    return {name, helper_program("tw-fake")};
}

client::EntrySource LauncherTest::file(const std::string& name, const std::string& bytes) {
    // The file on disk is named by a counter, not by the entry, so entry names that are odd,
    // repeated or differ only in case cause no clash here.
    const std::filesystem::path path = dir_ / "inputs" / std::to_string(++inputs_);
    std::ofstream(path, std::ios::binary) << bytes;
    return {name, path};
}

std::filesystem::path LauncherTest::build_client(const std::string& metadata,
                                                 const std::vector<client::EntrySource>& entries,
                                                 const std::string& client_name, const std::filesystem::path& icon) {
    const std::filesystem::path metadata_file = dir_ / "inputs" / ("metadata-" + std::to_string(++inputs_));
    std::ofstream(metadata_file, std::ios::binary) << metadata;
    client::ClientSpec spec;
    spec.stub = launcher_stub();
    spec.metadata = metadata_file;
    spec.entries = entries;
    spec.output = dir_ / client_name;
    spec.icon = icon;
    spec.allow_broken = true;  // the launcher's own failures are under test too
    // The qualifier is needed: a plain build_client would look up this member function instead of
    // the generator's.
    client::build_client(spec);
    return spec.output;
}

// The image is taken by value, so setting the stub leaves the caller's copy alone. The package is
// written as the caller shaped it, without the generator, which is how damaged ones get through.
std::filesystem::path LauncherTest::craft_client(test::PackageImage image, const std::string& client_name) {
    image.stub = read_file(launcher_stub());
    const std::filesystem::path client = dir_ / client_name;
    std::ofstream(client, std::ios::binary) << image.build();
    return client;
}

RunResult run_client(const std::filesystem::path& work_dir, const std::string& run_id,
                     const std::filesystem::path& client, const RunOptions& options) {
    const std::filesystem::path out = work_dir / ("run-" + run_id + ".records");
    const std::filesystem::path logs = work_dir / ("logs-" + run_id);
    std::filesystem::create_directories(logs);

    std::vector<std::string> args{"--out", windows_path(out), "--temp",
                                  windows_path(options.temp.empty() ? work_dir / "temp" : options.temp), "--fake-dir",
                                  windows_path(logs), "--timeout-ms", std::to_string(options.timeout.count())};
    for (const auto& [name, value] : options.env) args.insert(args.end(), {"--env", name + "=" + value});
    for (const std::string& action : options.actions) args.insert(args.end(), {"--action", action});
    if (!options.args.empty()) args.insert(args.end(), {"--args", options.args});
    // The double dash separates the helper's options from the client's path, which comes last.
    args.insert(args.end(), {"--", windows_path(client)});

    const CommandResult helper =
        run_wine(helper_program("tw-run"), args, options.timeout + std::chrono::seconds(30));
    if (helper.timed_out || helper.exit_status != 0) {
        throw std::runtime_error("tw-run failed (status " + std::to_string(helper.exit_status) + ", timed out " +
                                 std::to_string(helper.timed_out) + ")");
    }
    return parse_records(read_file(out));
}

// Turns a failure of the helper into a test failure and returns a result with default values, so
// callers need not catch anything.
RunResult LauncherTest::run(const std::filesystem::path& client, const RunOptions& options) {
    RunResult result;
    try {
        result = run_client(dir_, std::to_string(++runs_), client, options);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    EXPECT_FALSE(result.timed_out) << "the launcher did not end in time";
    return result;
}

// The prefix Shared and process id 44 give Tessarwick/Shared_44 below the temporary folder.
std::filesystem::path LauncherTest::workspace(const std::string& run_folder_prefix, std::uint32_t pid) const {
    return temp() / "Tessarwick" / (run_folder_prefix + "_" + std::to_string(pid));
}

}  // namespace tessarwick::e2e
