// Nothing the operator made is lost without a question: every part of the
// build counts as a change, text that is not UTF-8 is kept byte for byte
// unless converted, a client is rebuilt over itself while an output that
// would overwrite an input is an error before the build, and closing
// during the check of a built client closes at once.
#include "builder_fixture.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

constexpr char kDiscardParts[] =
    "The programs, the icon, the stub or the output of Untitled changed since it was opened or last built. They are "
    "not saved in the metadata file and are lost unless the client is built or the form is saved as a project (File "
    "> Save project as).\n\nDiscard them?";

TEST_F(BuilderTest, EveryPartOfTheBuildIsAskedAboutBeforeItIsLost) {
    const std::filesystem::path icon = dir() / "game.ico";
    std::filesystem::copy_file(TW_LAUNCHER_ICON, icon);
    const std::filesystem::path output = dir() / "Game.exe";
    const std::vector<std::vector<std::string>> changes = {
        add_programs({program("shield.exe")}),
        {click(TWB_ICON_CHOOSE), answer(icon)},
        {type(TWB_STUB, windows_path(dir() / "other stub.exe"))},
        {type(TWB_OUTPUT, windows_path(output))},
    };
    const std::string changed = "Untitled* - Tessarwick Builder", unchanged = "Untitled - Tessarwick Builder";
    std::vector<std::string> actions = joined(changes[0], {title(changed), command(TWB_CMD_NEW), box(kCancel),
                                                           list(TWB_PROGRAMS), command(TWB_CMD_NEW), box(kOk)});
    for (std::size_t i = 1; i < changes.size(); ++i) {
        actions = joined(actions, joined(changes[i], {title(changed), command(TWB_CMD_NEW), box(kOk)}));
    }
    // A client built keeps them: New asks nothing, and the build bar forgets the build.
    actions = joined(
        actions, joined(add_programs({program("shield.exe"), program("launcher.exe")}),
                        joined(build_bar(output), {click(TWB_BUILD), "result", title(unchanged), command(TWB_CMD_NEW),
                                                   wait_text(TWB_STATUS, ""), title(unchanged), list(TWB_PROGRAMS)})));
    const BuilderRun run = drive({actions});

    const auto titles = run.all("title");
    ASSERT_EQ(titles.size(), changes.size() + 2);
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(titles[i].at("text"), changed) << "change " << i;
    EXPECT_EQ(titles[changes.size()].at("text"), unchanged) << "the build kept every part";
    EXPECT_EQ(titles.back().at("text"), unchanged);
    const auto boxes = run.all("box");
    ASSERT_EQ(boxes.size(), changes.size() + 1) << "New after a build asked";
    for (const Fields& box : boxes) EXPECT_EQ(box.at("text"), kDiscardParts);
    EXPECT_EQ(boxes[0].at("pressed"), std::to_string(kCancel));
    ASSERT_FALSE(run.all("list").empty());
    EXPECT_EQ(run.all("list").front().at("rows"), "1") << "Cancel kept the program";
    EXPECT_EQ(run.last("state", "id", id(TWB_STATUS)).at("text"), "");
    EXPECT_TRUE(run.rows(TWB_PROGRAMS).empty());
}

TEST_F(BuilderTest, TextThatIsNotUtf8IsKeptByteForByteOrConverted) {
    // GBK, as Notepad saves on a Chinese Windows; the system's code page there.
    const std::string gbk = "product_name=\xCC\xEC\xF1\xB7 Online\r\nversion=1\r\n";
    const std::filesystem::path metadata = dir() / "gbk.txt";
    const std::filesystem::path marked = dir() / "marked.txt";
    std::ofstream(metadata, std::ios::binary) << gbk;
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBFproduct_name=Marked\n";

    BuilderOptions kept;
    kept.language = "zh_CN.UTF-8";
    kept.open = metadata;
    kept.actions = {
        box(kNo),    state(TWB_PRODUCT_NAME), keys("alt+p"),          wait_focus(TWB_PRODUCT_NAME), typed("x"),
        keys("tab"), wait_focus(TWB_VERSION), type(TWB_VERSION, "2"), command(TWB_CMD_SAVE)};
    const BuilderRun first = drive(kept);
    ASSERT_FALSE(first.all("box").empty());
    EXPECT_NE(first.all("box").front().at("text").find("UTF-8"), std::string::npos);
    EXPECT_EQ(first.last("state", "id", id(TWB_PRODUCT_NAME)).at("readonly"), "1");
    EXPECT_EQ(read_file(metadata), "product_name=\xCC\xEC\xF1\xB7 Online\r\nversion=2\r\n")
        << "bytes nobody edited were replaced";

    BuilderOptions converted = kept;
    converted.actions = {box(kYes),
                         state(TWB_PRODUCT_NAME),
                         command(TWB_CMD_SAVE),
                         command(TWB_CMD_OPEN_METADATA),
                         answer(marked),
                         box(kYes),
                         command(TWB_CMD_SAVE),
                         title("marked.txt - Tessarwick \u5BA2\u6237\u7AEF\u751F\u6210\u5668")};
    const BuilderRun second = drive(converted);
    ASSERT_GE(second.all("box").size(), 2u);
    ASSERT_FALSE(second.all("state").empty());
    EXPECT_EQ(second.all("state").front().at("text"), "\u5929\u7A79 Online");
    EXPECT_EQ(second.all("state").front().at("readonly"), "0");
    EXPECT_EQ(read_file(metadata), "product_name=\u5929\u7A79 Online\r\nversion=2\r\n");
    EXPECT_NE(second.all("box")[1].at("text").find("BOM"), std::string::npos);
    EXPECT_EQ(read_file(marked), "product_name=Marked\n");
    EXPECT_EQ(second.last("title").at("text"), "marked.txt - Tessarwick 客户端生成器");
}

TEST_F(BuilderTest, AClientIsRebuiltOverItselfButNeverOverAnInput) {
    const std::filesystem::path client =
        build_client("product_name=Skyvault\nversion=1\n", {fake("shield.exe"), fake("launcher.exe")});
    BuilderOptions options;
    options.open = client;
    options.actions = {type(TWB_STUB, windows_path(launcher_stub())), type(TWB_OUTPUT, windows_path(client)),
                       list(TWB_FINDINGS), click(TWB_BUILD), box(kYes), "result",
                       // Built over itself, the form goes on with the new client.
                       type(TWB_VERSION, "2"), click(TWB_BUILD), "result",
                       type(TWB_OUTPUT, windows_path(launcher_stub())), list(TWB_FINDINGS), state(TWB_BUILD)};
    const BuilderRun run = drive(options);

    const auto boxes = run.all("box");
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().at("text"), windows_path(client) + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(boxes.size() == 1 || boxes[1].count("at_close")) << "asked again, or failed: " << boxes[1].at("text");
    EXPECT_EQ(run.all("result").size(), 2u);
    EXPECT_NE(read_file(client).find("version=2\n"), std::string::npos);
    EXPECT_EQ(run.rows(TWB_RESULT_ENTRIES).size(), 2u);
    const auto findings = run.rows(TWB_FINDINGS);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0][0], "Error");
    EXPECT_EQ(findings[0][1], "output \"" + windows_path(launcher_stub()) +
                                  "\" is also an input (the stub); write the client to another file [output-is-input]");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "0");
}

TEST_F(BuilderTest, ClosingWhileTheClientIsCheckedClosesAtOnce) {
    const std::filesystem::path big = dir() / "programs" / "data.pak";
    std::filesystem::create_directories(big.parent_path());
    std::ofstream(big, std::ios::binary).close();
    // Sparse: only the client takes room. Checking it takes seconds under Wine.
    std::filesystem::resize_file(big, std::uint64_t{256} << 20);
    const std::filesystem::path out = dir() / "out";
    std::filesystem::create_directories(out);

    const BuilderRun run = drive({joined(
        add_programs({program("shield.exe"), program("launcher.exe"), big}),
        joined(build_bar(out / "Game.exe"), {click(TWB_BUILD), wait_text(TWB_STATUS, "Checking the built client..."),
                                             "close", box(kOk), "wait-gone:1000"}))});

    EXPECT_EQ(run.last("gone").at("gone"), "1") << "the window stayed while the client was checked";
    EXPECT_TRUE(run.all("result").empty());
    EXPECT_EQ(tree(out), std::vector<std::string>{"Game.exe"});
    EXPECT_GT(std::filesystem::file_size(out / "Game.exe"), std::uint64_t{256} << 20) << "the client is whole";
    std::filesystem::remove_all(out);
    std::filesystem::remove(big);
}

}  // namespace
}  // namespace tessarwick::e2e
