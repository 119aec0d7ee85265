// Tessarwick.Builder under Wine, worked by tw-builder-drive as a person
// works it: the client it builds is the command line's, byte for byte; a
// client it opens gives its metadata back byte for byte; a missing game
// launcher is an error that refuses the build; Cancel leaves nothing.
#include "builder/control_ids.h"
#include "builder_session.h"
#include "icon_fixture.h"
#include "launcher_session.h"
#include "platform/sha256.h"
#include "synthetic_pe.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tessarwick::e2e {
namespace {

std::string id(int control) {
    return std::to_string(control);
}
std::string type(int control, const std::string& text) {
    return "type:" + id(control) + "=" + text;
}
std::string click(int control) {
    return "click:" + id(control);
}
std::string command(int control) {
    return "command:" + id(control);
}
std::string choose(int control, int item) {
    return "choose:" + id(control) + "=" + std::to_string(item);
}
std::string list(int control) {
    return "list:" + id(control);
}
std::string state(int control) {
    return "state:" + id(control);
}
std::string answer(const std::filesystem::path& path) {
    return "file:" + windows_path(path);
}

constexpr int kOk = 1;
constexpr int kIdentityTab = 0, kStartupTab = 1, kNetworkTab = 2, kProgramsTab = 3, kOtherTab = 4;

std::string tab(int page) {
    return "tab:" + std::to_string(page);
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

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(BuilderTest, TheFormBuildsTheClientTheCommandLineBuildsAndOpensItAgain) {
    const std::filesystem::path shield = program("shield.exe");
    const std::filesystem::path launcher = program("launcher.exe", "tw-minimal");
    const std::filesystem::path icon = dir() / "game.ico";
    std::ofstream(icon, std::ios::binary) << test::ico_file({test::bitmap_image(32, 0xFF2060A0), test::png_image(0)});
    const std::filesystem::path output = dir() / "Game.exe";
    const std::filesystem::path metadata = dir() / "game.txt";

    const BuilderRun run = drive({joined(
        {
            type(TWB_PRODUCT_NAME, "天穹 Online"), type(TWB_VERSION, "2.4.1"), type(TWB_COMPANY, "Skyvault Games"),
            type(TWB_COPYRIGHT, "© 2026 Skyvault"), click(TWB_ICON_CHOOSE), answer(icon),
            tab(kStartupTab), type(TWB_PAUSE, "800"), type(TWB_LAUNCHER_ARGS, "--server eu-1"), click(TWB_CLEANUP),
            tab(kNetworkTab), type(TWB_NODES, "203.0.113.10,203.0.113.11"),
            click(TWB_ROUTE_ADD), type(TWB_ROUTE_NAME, "game"), type(TWB_ROUTE_SERVICE, "1"),
            type(TWB_ROUTE_NODE_PORT, "7000"), type(TWB_ROUTE_SERVER_PORT, "27015"), click(kOk),
            click(TWB_ROUTE_ADD), type(TWB_ROUTE_NAME, "voice"), type(TWB_ROUTE_SERVICE, "2"),
            choose(TWB_ROUTE_PROTOCOL, 1), type(TWB_ROUTE_NODE_PORT, "7001"), type(TWB_ROUTE_SERVER_PORT, "27016"),
            click(kOk), list(TWB_ROUTES),
            tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(shield), click(TWB_PROGRAM_ADD), answer(launcher),
            list(TWB_PROGRAMS),
            tab(kOtherTab), click(TWB_OTHER_ADD), type(TWB_OTHER_KEY, "operator_note"),
            type(TWB_OTHER_VALUE, "kept as it is"), click(kOk),
        },
        joined(build_bar(output), {list(TWB_FINDINGS), click(TWB_BUILD), "result", command(TWB_CMD_SAVE_AS),
                                   answer(metadata), state(TWB_STATUS)}))});

    EXPECT_EQ(run.last("window").at("title"), "Untitled - Tessarwick Builder");
    EXPECT_EQ(run.rows(TWB_ROUTES), (std::vector<std::vector<std::string>>{
                                        {"game", "1", "tcp", "7000", "27015", "true"},
                                        {"voice", "2", "udp", "7001", "27016", "true"}}));
    const auto programs = run.rows(TWB_PROGRAMS);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0][0], "shield.exe");
    EXPECT_EQ(programs[0][3], "Shield program");
    EXPECT_EQ(programs[1][3], "Game launcher");
    EXPECT_TRUE(run.rows(TWB_FINDINGS).empty());
    EXPECT_EQ(run.last("click", "id", id(TWB_BUILD)).at("enabled"), "1");

    // The metadata the form wrote: every field in its own line, in the form's order.
    EXPECT_EQ(read_file(metadata),
              "product_name=天穹 Online\nversion=2.4.1\ncompany_name=Skyvault Games\ncopyright=© 2026 Skyvault\n"
              "shield_wait_ms=800\nlauncher_args=--server eu-1\ncleanup=true\nnodes=203.0.113.10,203.0.113.11\n"
              "route.game=1,tcp,7000,27015,true\nroute.voice=2,udp,7001,27016,true\noperator_note=kept as it is\n");
    // Named as the Builder's: the client's file name is in its version information.
    std::filesystem::create_directories(dir() / "command-line");
    const std::filesystem::path by_command_line =
        pack_build("--metadata '" + metadata.string() + "' --icon '" + icon.string() + "' '" + shield.string() + "' '" +
                       launcher.string() + "'",
                   "command-line/Game.exe");
    ASSERT_TRUE(std::filesystem::exists(output));
    EXPECT_TRUE(read_file(output) == read_file(by_command_line)) << "the Builder's client differs from the command line's";

    // What the window shows of the built client is what inspect shows.
    const std::string summary = run.last("result").at("summary");
    EXPECT_NE(summary.find("Run folder: %TEMP%\\Tessarwick\\天穹 Online_<pid>"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Start order: shield.exe, then launcher.exe --server eu-1 after 800 ms; the launcher waits "
                           "for launcher.exe\n"),
              std::string::npos)
        << summary;
    EXPECT_EQ(
        run.rows(TWB_RESULT_ENTRIES),
        (std::vector<std::vector<std::string>>{
            {"shield.exe", std::to_string(std::filesystem::file_size(shield)), platform::sha256_hex(read_file(shield))},
            {"launcher.exe", std::to_string(std::filesystem::file_size(launcher)),
             platform::sha256_hex(read_file(launcher))}}));
    EXPECT_EQ(run.last("state").at("text"), "Built Game.exe");

    // That client opened again: its metadata saved is the file it was built from.
    BuilderOptions reopen;
    reopen.open = output;
    reopen.actions = {command(TWB_CMD_SAVE_AS), answer(dir() / "reopened.txt")};
    drive(reopen);
    EXPECT_TRUE(read_file(dir() / "reopened.txt") == read_file(metadata));
}

TEST_F(BuilderTest, AnOpenedClientGivesItsMetadataBackAndBuildsAgainFromItsOwnPrograms) {
    // Everything of a hand-written file: a byte-order mark, CRLF and LF,
    // skipped lines, a misspelt and an unknown key, a repeated key, a value
    // with '=', and a last line without a line feed.
    const std::string metadata =
        "\xEF\xBB\xBF# made by hand\r\nproduct_name=Saved Game\r\nNative_Mode=1\r\nversion=1.0\r\nversion=3.0\n\r\n"
        "=no key\r\nroute.game=1,tcp,700,700,true\r\ncustom=a=b\r\nlast=no line feed";
    const std::filesystem::path client =
        build_client(metadata, {fake("shield.exe"), fake("launcher.exe"), file("data.pak", std::string(5000, 'd'))});
    const std::filesystem::path saved = dir() / "saved.txt";
    std::filesystem::create_directories(dir() / "again");
    const std::filesystem::path again = dir() / "again" / client.filename();

    BuilderOptions options;
    options.open = client;
    options.actions = joined({list(TWB_PROGRAMS), list(TWB_OTHERS), command(TWB_CMD_SAVE_AS), answer(saved)},
                             joined(build_bar(again), {click(TWB_BUILD), "result"}));
    const BuilderRun run = drive(options);

    EXPECT_EQ(run.last("window").at("title"), "client.exe - Tessarwick Builder");
    EXPECT_TRUE(read_file(saved) == metadata) << "saved:\n" << read_file(saved);
    const auto programs = run.rows(TWB_PROGRAMS);
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[2][0], "data.pak");
    EXPECT_EQ(programs[2][1], windows_path(client) + " (in the client)");
    const auto others = run.rows(TWB_OTHERS);
    EXPECT_EQ(others, (std::vector<std::vector<std::string>>{{"Native_Mode", "1"}, {"custom", "a=b"}, {"last", "no line feed"}}));
    EXPECT_TRUE(read_file(again) == read_file(client)) << "built again from its own programs, the client differs";
}

TEST_F(BuilderTest, AMissingGameLauncherIsAnErrorAndTheBuildStaysRefused) {
    const std::filesystem::path output = dir() / "Game.exe";
    const BuilderRun run = drive({joined(
        {tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe"))},
        joined(build_bar(output), {list(TWB_FINDINGS), state(TWB_BUILD), click(TWB_BUILD), command(TWB_CMD_BUILD),
                                   "box:1", "select:" + id(TWB_FINDINGS) + "=0", "activate:" + id(TWB_FINDINGS),
                                   "focus"}))});

    const auto findings = run.rows(TWB_FINDINGS);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0][0], "Error");
    EXPECT_EQ(findings[0][1],
              "launcher_name \"launcher.exe\" (default) names no packaged file; the launcher will stop with "
              "\"payload 缺少登录器或盾程序\" [program-missing]");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "0");
    EXPECT_EQ(run.last("click", "id", id(TWB_BUILD)).at("enabled"), "0");
    const Fields box = run.last("box");
    EXPECT_EQ(box.at("caption"), "Tessarwick Builder");
    EXPECT_EQ(box.at("text"),
              "The client cannot be built while the checks find errors. Correct what the check list marks as an error.");
    EXPECT_EQ(run.last("focus").at("id"), id(TWB_LAUNCHER_NAME)) << "the finding shows the field it is about";
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(BuilderTest, CancelLeavesNoOutputAndNoTemporaryFile) {
    const std::filesystem::path big = dir() / "programs" / "data.pak";
    std::filesystem::create_directories(big.parent_path());
    std::ofstream(big, std::ios::binary).close();
    std::filesystem::resize_file(big, std::uint64_t{4} << 30);  // sparse: seconds to copy, nothing on disk
    const std::filesystem::path out = dir() / "out";
    std::filesystem::create_directories(out);
    std::ofstream(out / "Game.exe", std::ios::binary) << "the previous client";

    const BuilderRun run = drive({joined(
        {tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe")), click(TWB_PROGRAM_ADD),
         answer(program("launcher.exe")), click(TWB_PROGRAM_ADD), answer(big)},
        joined(build_bar(out / "Game.exe"), {click(TWB_BUILD), "wait-progress", click(TWB_CANCEL),
                                             "wait-disabled:" + id(TWB_CANCEL), "wait:500", state(TWB_STATUS),
                                             state(TWB_BUILD)}))});

    EXPECT_EQ(run.last("click", "id", id(TWB_CANCEL)).at("enabled"), "1");
    EXPECT_EQ(run.last("state", "id", id(TWB_STATUS)).at("text"), "Cancelled; nothing was written.");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "1") << "a new build can start";
    EXPECT_EQ(tree(out), std::vector<std::string>{"Game.exe"}) << "a temporary file was left behind";
    std::error_code missing;
    EXPECT_EQ(std::filesystem::file_size(out / "Game.exe", missing), 19u) << "the previous client was replaced";
    // A build that was not stopped wrote gigabytes: they go at once.
    std::filesystem::remove_all(out);
    std::filesystem::remove(big);
}

// The form's checks see no stub: what the build says of it is shown with the result.
TEST_F(BuilderTest, ASignedStubIsReportedWhenItsSignatureIsLeftOut) {
    const std::filesystem::path stub = dir() / "signed" / "Tessarwick.Launcher.exe";
    std::filesystem::create_directories(stub.parent_path());
    std::ofstream(stub, std::ios::binary) << test::signed_copy(read_file(launcher_stub()));
    const BuilderRun run = drive({{tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe")),
                                   click(TWB_PROGRAM_ADD), answer(program("launcher.exe")),
                                   type(TWB_STUB, windows_path(stub)), type(TWB_OUTPUT, windows_path(dir() / "Game.exe")),
                                   click(TWB_BUILD), "result"}});
    const std::string summary = run.last("result").at("summary");
    EXPECT_NE(summary.find("is signed, and its signature cannot stay valid once a package is appended"),
              std::string::npos)
        << summary;
}

TEST_F(BuilderTest, AChineseWindowsShowsTheChineseTexts) {
    BuilderOptions options;
    options.language = "zh_CN.UTF-8";
    options.actions = {state(TWB_PRODUCT_NAME + 10000), state(TWB_BUILD)};
    const BuilderRun run = drive(options);
    EXPECT_EQ(run.last("window").at("title"), "未命名 - Tessarwick 客户端生成器");
    EXPECT_EQ(run.last("state", "id", id(TWB_PRODUCT_NAME + 10000)).at("text"), "产品名称(&P):");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("text"), "生成");
}

}  // namespace
}  // namespace tessarwick::e2e
