// What the Builder's tests share: actions for tw-builder-drive spelt as a
// person would act (type, click, press keys, answer a box), and a fixture
// that runs the Builder under Wine and provides program files.
#pragma once

#include "builder/control_ids.h"
#include "builder_session.h"
#include "launcher_session.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace tessarwick::e2e {

inline std::string id(int control) {
    return std::to_string(control);
}
inline std::string type(int control, const std::string& text) {
    return "type:" + id(control) + "=" + text;
}
inline std::string click(int control) {
    return "click:" + id(control);
}
inline std::string command(int control) {
    return "command:" + id(control);
}
inline std::string choose(int control, int item) {
    return "choose:" + id(control) + "=" + std::to_string(item);
}
inline std::string select(int control, int row) {
    return "select:" + id(control) + "=" + std::to_string(row);
}
inline std::string list(int control) {
    return "list:" + id(control);
}
// The rows of a list, once it has `rows` of them.
inline std::string list(int control, int rows) {
    return "list:" + id(control) + "=" + std::to_string(rows);
}
inline std::string state(int control) {
    return "state:" + id(control);
}
inline std::string answer(const std::filesystem::path& path) {
    return "file:" + windows_path(path);
}
// Keys pressed together (such as "ctrl+tab"), several separated by spaces.
inline std::string keys(const std::string& keys) {
    return "keys:" + keys;
}
inline std::string typed(const std::string& text) {
    return "text:" + text;
}
inline std::string wait_focus(int control) {
    return "wait-focus:" + id(control);
}
inline std::string wait_disabled(int control) {
    return "wait-disabled:" + id(control);
}
inline std::string wait_text(int control, const std::string& text) {
    return "wait-text:" + id(control) + "=" + text;
}
// The window's title, once it reads `text`.
inline std::string title(const std::string& text) {
    return "title:" + text;
}
// Another program adds the line `text` to the file.
inline std::string append(const std::filesystem::path& path, const std::string& text) {
    return "append:" + windows_path(path) + "=" + text;
}
inline std::string activate(int control) {
    return "activate:" + id(control);
}
inline std::string tip(int control) {
    return "tip:" + id(control);
}
inline std::string box(int button) {
    return "box:" + std::to_string(button);
}

// The buttons of a message box.
constexpr int kOk = 1, kCancel = 2, kYes = 6, kNo = 7;
constexpr int kIdentityTab = 0, kStartupTab = 1, kNetworkTab = 2, kProgramsTab = 3, kOtherTab = 4;

inline std::string tab(int page) {
    return "tab:" + std::to_string(page);
}

inline std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class BuilderTest : public LauncherTest {
protected:
    // A program file as an operator has it, under its own name.
    std::filesystem::path program(const std::string& name, const std::string& helper = "tw-fake") {
        const std::filesystem::path path = dir() / "programs" / name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(helper_program(helper), path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }

    BuilderRun drive(const BuilderOptions& options) {
        BuilderRun run;
        try {
            run = run_builder(dir(), std::to_string(++runs_), options);
        } catch (const std::exception& failure) {
            ADD_FAILURE() << failure.what();
        }
        EXPECT_TRUE(run.ended_cleanly()) << "the Builder did not end cleanly, or an awaited window never came";
        return run;
    }

    // The stub and the output, typed into the build bar.
    std::vector<std::string> build_bar(const std::filesystem::path& output) const {
        return {type(TWB_STUB, windows_path(launcher_stub())), type(TWB_OUTPUT, windows_path(output))};
    }

    // Adds the programs on the Programs page, through its file dialog.
    std::vector<std::string> add_programs(const std::vector<std::filesystem::path>& programs) const {
        std::vector<std::string> actions = {tab(kProgramsTab)};
        for (const std::filesystem::path& path : programs)
            actions = joined(actions, {click(TWB_PROGRAM_ADD), answer(path)});
        return actions;
    }

    // tessarwick-pack build, run as an operator runs it.
    std::filesystem::path pack_build(const std::string& arguments, const std::string& output) {
        const std::filesystem::path client = dir() / output;
        const std::string line = std::string(TW_PACK_EXE) + " build --stub '" + launcher_stub().string() +
                                 "' --output '" + client.string() + "' " + arguments;
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
        return client;
    }

private:
    int runs_ = 0;
};

}  // namespace tessarwick::e2e
