// The Builder worked from the keyboard alone, keys pressed as a person
// presses them: changing the page takes the focus along, every label's
// mnemonic reaches its field, Enter in a field builds nothing, the focus
// survives a control that is disabled under it and comes back after a box
// or a dialog, and Build says why it refuses.
#include "builder_fixture.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

TEST_F(BuilderTest, AKeyboardUserReachesEveryFieldAndLosesNoKeystroke) {
    constexpr int kFileNameField = 0x47C;  // of the common file dialogs
    const std::filesystem::path output = dir() / "Game.exe";
    const std::filesystem::path saved = dir() / "keyboard.txt";
    const BuilderRun run =
        drive({joined(joined(add_programs({program("shield.exe"), program("launcher.exe")}), build_bar(output)),
                      {
                          // A page shown by Ctrl+Tab takes the focus: what is typed next lands there.
                          tab(kIdentityTab),
                          keys("alt+p"),
                          wait_focus(TWB_PRODUCT_NAME),
                          keys("ctrl+tab"),
                          wait_focus(TWB_MODE_CLASSIC),
                          keys("tab"),
                          typed("800"),
                          keys("ctrl+pgdn"),
                          wait_focus(TWB_NODES),
                          typed("10.0.0.1"),
                          wait_text(TWB_NODES, "10.0.0.1"),
                          keys("alt+o"),
                          wait_focus(TWB_ROUTES),
                          keys("ctrl+shift+tab ctrl+pgup"),
                          wait_focus(TWB_PRODUCT_NAME),
                          // Alt and a label's letter: its field, on the page or below it.
                          keys("alt+v"),
                          wait_focus(TWB_VERSION),
                          keys("alt+k"),
                          wait_focus(TWB_FINDINGS),
                          keys("alt+w"),
                          wait_focus(TWB_OUTPUT),
                          keys("alt+m"),
                          wait_focus(TWB_OUTPUT_NAME),
                          // Enter in a field builds nothing: the keys after it land in the field.
                          keys("alt+v"),
                          wait_focus(TWB_VERSION),
                          typed("2.0"),
                          keys("enter"),
                          typed("1"),
                          wait_text(TWB_VERSION, "2.01"),
                          state(TWB_STATUS),
                          // After a message box and a dialog, the field in use has the focus again.
                          keys("ctrl+o"),
                          box(kCancel),
                          wait_focus(TWB_VERSION),
                          keys("ctrl+shift+s"),
                          "wait-dialog",
                          keys("esc"),
                          wait_focus(TWB_VERSION),
                          keys("ctrl+s"),
                          answer(saved),
                          wait_focus(TWB_VERSION),
                          // Delete removes the selected program; a Remove disabled under the
                          // focus hands it to the list, where Tab goes on.
                          keys("ctrl+tab ctrl+tab ctrl+tab"),
                          wait_focus(TWB_PROGRAMS),
                          select(TWB_PROGRAMS, 1),
                          keys("delete"),
                          box(kYes),
                          list(TWB_PROGRAMS, 1),
                          keys("alt+v"),
                          box(kYes),
                          wait_disabled(TWB_PROGRAM_REMOVE),
                          wait_focus(TWB_PROGRAMS),
                          state(TWB_PROGRAM_REMOVE),
                          keys("tab"),
                          "focus",
                          // Build while errors stand says why, and goes to the first one.
                          keys("f5"),
                          box(kYes),
                          wait_focus(TWB_LAUNCHER_NAME),
                          keys("ctrl+b"),
                          box(kNo),
                          wait_focus(TWB_LAUNCHER_NAME),
                          // The build bar's buttons have mnemonics too: Alt+S browses for the stub.
                          keys("alt+s"),
                          wait_focus(kFileNameField),
                          keys("esc"),
                          wait_focus(TWB_LAUNCHER_NAME),
                      })});

    const auto focus = run.all("focus");
    const std::vector<std::string> expected = {
        id(TWB_PRODUCT_NAME), id(TWB_MODE_CLASSIC), id(TWB_NODES),   id(TWB_ROUTES),      id(TWB_PRODUCT_NAME),
        id(TWB_VERSION),      id(TWB_FINDINGS),     id(TWB_OUTPUT),  id(TWB_OUTPUT_NAME), id(TWB_VERSION),
        id(TWB_VERSION),      id(TWB_VERSION),      id(TWB_VERSION), id(TWB_PROGRAMS),    id(TWB_PROGRAMS)};
    ASSERT_GE(focus.size(), expected.size() + 5);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(focus[i].at("id"), expected[i]) << "focus " << i;
    EXPECT_NE(focus[expected.size()].at("id"), "0") << "Tab after Remove went nowhere";
    EXPECT_EQ(focus[expected.size() + 1].at("id"), id(TWB_LAUNCHER_NAME));
    EXPECT_EQ(focus[expected.size() + 2].at("id"), id(TWB_LAUNCHER_NAME));
    EXPECT_EQ(focus[expected.size() + 3].at("id"), id(kFileNameField)) << "Alt+S opened no file dialog";
    EXPECT_EQ(focus[expected.size() + 4].at("id"), id(TWB_LAUNCHER_NAME));

    EXPECT_EQ(run.last("state", "id", id(TWB_NODES)).at("text"), "10.0.0.1");
    EXPECT_EQ(read_file(saved), "version=2.01\nnodes=10.0.0.1\n") << "a keystroke went into a field out of sight";
    EXPECT_EQ(run.last("state", "id", id(TWB_STATUS)).at("text"), "") << "Enter in a field started a build";
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(run.rows(TWB_PROGRAMS).size(), 1u);
    EXPECT_EQ(run.last("state", "id", id(TWB_PROGRAM_REMOVE)).at("enabled"), "0");

    const auto boxes = run.all("box");
    ASSERT_GE(boxes.size(), 5u);
    EXPECT_EQ(
        boxes[0].at("text"),
        "The programs, the icon, the stub or the output of Untitled changed since it was opened or last built. The "
        "metadata file does not keep them; a project keeps them with the metadata.\n\nSave the form as a project?");
    EXPECT_EQ(boxes[1].at("text"), "Remove the program \"launcher.exe\" from the package?");
    EXPECT_EQ(boxes[3].at("text").rfind("The client cannot be built while the checks find errors (2). The first is:\n\n"
                                        "launcher_name \"launcher.exe\" (default) names no packaged file",
                                        0),
              0u)
        << boxes[3].at("text");
}

}  // namespace
}  // namespace tessarwick::e2e
