// Tessarwick.Builder under Wine, worked by tw-builder-drive as a person
// works it: the client it builds is the command line's, byte for byte, and
// so is the one it builds from a project (saved from an opened client,
// reopened, edited); a client it opens gives its metadata back byte for
// byte; a missing game launcher is an error that refuses the build; Cancel
// leaves nothing.
#include "builder_fixture.h"
#include "icon_fixture.h"
#include "platform/sha256.h"
#include "synthetic_pe.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

TEST_F(BuilderTest, TheFormAndTheProjectSavedFromItBuildTheCommandLinesBytes) {
    const std::filesystem::path shield = program("shield.exe");
    // Copied from another helper than the shield, so the two entries are not copies of one file,
    // and contents swapped between them would show in the sizes and hashes compared below.
    const std::filesystem::path launcher = program("launcher.exe", "tw-minimal");
    const std::filesystem::path icon = dir() / "game.ico";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // icon before the Builder has to read it.
    std::ofstream(icon, std::ios::binary) << test::ico_file({test::bitmap_image(32, 0xFF2060A0), test::png_image(0)});
    const std::filesystem::path output = dir() / "Game.exe";
    const std::filesystem::path metadata = dir() / "game.txt";

    // The actions run in order, so each route is typed between the click that opens its dialog and
    // the kOk that closes it. A list with a count waits for that many rows: two routes, two
    // programs, then one finding before Build is clicked. Only the second route chooses a
    // protocol, item 1, which is read back as udp; the first keeps the dialog's tcp.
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
            click(kOk), list(TWB_ROUTES, 2),
            tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(shield), click(TWB_PROGRAM_ADD), answer(launcher),
            list(TWB_PROGRAMS, 2),
            tab(kOtherTab), click(TWB_OTHER_ADD), type(TWB_OTHER_KEY, "operator_note"),
            type(TWB_OTHER_VALUE, "kept as it is"), click(kOk),
        },
        joined(build_bar(output), {list(TWB_FINDINGS, 1), click(TWB_BUILD), "result", command(TWB_CMD_SAVE_AS),
                                   answer(metadata), state(TWB_STATUS)}))});

    EXPECT_EQ(run.last("window").at("title"), "Untitled - Tessarwick Builder");
    EXPECT_EQ(run.rows(TWB_ROUTES), (std::vector<std::vector<std::string>>{
                                        {"game", "1", "tcp", "7000", "27015", "true"},
                                        {"voice", "2", "udp", "7001", "27016", "true"}}));
    // Of a program's cells, 0 is the packaged name and 3 the part it plays. Both parts are worked
    // out by the Builder, as the actions only add files.
    const auto programs = run.rows(TWB_PROGRAMS);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0][0], "shield.exe");
    EXPECT_EQ(programs[0][3], "Shield program");
    EXPECT_EQ(programs[1][3], "Game launcher");
    // Cleanup in the classic mode is the one finding: a warning, which does not stop the build.
    const auto findings = run.rows(TWB_FINDINGS);
    // ASSERT rather than EXPECT, because the next lines index the row: a failed ASSERT leaves the
    // test before an empty list is read.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0][0], "Warning");
    // Only the code in brackets is looked for, so the warning can be reworded without touching
    // this test.
    EXPECT_NE(findings[0][1].find("[cleanup-classic-mode]"), std::string::npos) << findings[0][1];
    // A click's record says whether the button was enabled when it was clicked, which shows that
    // the warning left Build available.
    EXPECT_EQ(run.last("click", "id", id(TWB_BUILD)).at("enabled"), "1");

    // The metadata the form wrote: every field in its own line, in the form's order.
    EXPECT_EQ(read_file(metadata),
              "product_name=天穹 Online\nversion=2.4.1\ncompany_name=Skyvault Games\ncopyright=© 2026 Skyvault\n"
              "shield_wait_ms=800\nlauncher_args=--server eu-1\ncleanup=true\nnodes=203.0.113.10,203.0.113.11\n"
              "route.game=1,tcp,7000,27015,true\nroute.voice=2,udp,7001,27016,true\noperator_note=kept as it is\n");
    // Named as the Builder's: the client's file name is in its version information.
    std::filesystem::create_directories(dir() / "command-line");
    // The icon and the programs are passed by hand because the metadata file does not hold them,
    // the programs in the order the form added them. The single quotes are for the shell that
    // std::system starts, so the paths must hold none themselves.
    const std::filesystem::path by_command_line =
        pack_build("--metadata '" + metadata.string() + "' --icon '" + icon.string() + "' '" + shield.string() + "' '" +
                       launcher.string() + "'",
                   "command-line/Game.exe");
    // Ends the test when the first run built nothing, before the file is read.
    ASSERT_TRUE(std::filesystem::exists(output));
    // EXPECT_TRUE over ==, not EXPECT_EQ, which would print both executables whole on a failure.
    // The other comparisons of programs and clients do the same.
    EXPECT_TRUE(read_file(output) == read_file(by_command_line)) << "the Builder's client differs from the command line's";

    // What the window shows of the built client is what inspect shows.
    const std::string summary = run.last("result").at("summary");
    EXPECT_NE(summary.find("Run folder: %TEMP%\\Tessarwick\\天穹 Online_<pid>"), std::string::npos) << summary;
    // Put together from several fields: the order and names from the programs, "--server eu-1"
    // from launcher_args, 800 ms from the pause typed on the Startup page.
    EXPECT_NE(summary.find("Start order: shield.exe, then launcher.exe --server eu-1 after 800 ms; the launcher waits "
                           "for launcher.exe\n"),
              std::string::npos)
        << summary;
    // Expected sizes and hashes come from the source files, not from the client, so an entry
    // altered while it was packed would not match.
    EXPECT_EQ(
        run.rows(TWB_RESULT_ENTRIES),
        (std::vector<std::vector<std::string>>{
            {"shield.exe", std::to_string(std::filesystem::file_size(shield)), platform::sha256_hex(read_file(shield))},
            {"launcher.exe", std::to_string(std::filesystem::file_size(launcher)),
             platform::sha256_hex(read_file(launcher))}}));
    // No id is given because the actions read one state, that of TWB_STATUS, as their last step.
    // It comes after Save As, so saving must leave the build's message standing.
    EXPECT_EQ(run.last("state").at("text"), "Built Game.exe");

    // That client opened again: its metadata saved is the file it was built
    // from. Saved as a project, its programs and icon are written out beside
    // it; opened from the recent files, changed and saved with Ctrl+S, the
    // project builds in the window the bytes the command line builds.
    const std::filesystem::path project = dir() / "skyvault.twproj";
    const std::filesystem::path from_project = dir() / "FromProject.exe";
    // A project of which the test provides one program only: programs/shield.exe is where
    // program() put it, while broken.txt, gone.ico and gone/launcher.exe are never created. Its
    // paths are relative to the project's own folder, dir().
    const std::filesystem::path broken = dir() / "broken.twproj";
    std::ofstream(broken, std::ios::binary)
        << "stub = \"Tessarwick.Launcher.exe\"\nmetadata = \"broken.txt\"\nicon = \"gone.ico\"\n"
           "[[program]]\nname = \"shield.exe\"\nsource = \"programs/shield.exe\"\n"
           "[[program]]\nname = \"launcher.exe\"\nsource = \"gone/launcher.exe\"\n";
    const std::string named = "skyvault.twproj - Tessarwick Builder";
    BuilderOptions reopen;
    // The second run starts from the built client alone, so the programs, the icon and the
    // metadata in the form come out of Game.exe.
    reopen.open = output;
    // Each title() waits for the step before it to finish. Save As comes first and gives the
    // metadata a file, reopened.txt, which the project then names. The programs are listed once,
    // after the project is opened from the recent files, so their rows show the project's sources
    // and not the client's; the findings are listed once, after the broken project is dropped.
    reopen.actions = {command(TWB_CMD_SAVE_AS), answer(dir() / "reopened.txt"),
                      type(TWB_STUB, windows_path(launcher_stub())), command(TWB_CMD_SAVE_PROJECT_AS), answer(project),
                      box(kYes), title(named), command(TWB_CMD_NEW), command(TWB_CMD_RECENT_FIRST), title(named),
                      list(TWB_PROGRAMS), type(TWB_VERSION, "2.5"), type(TWB_OUTPUT, windows_path(from_project)),
                      title("skyvault.twproj* - Tessarwick Builder"), keys("ctrl+s"), title(named), click(TWB_BUILD),
                      "result",
                      // A project whose files are missing opens, dropped even on the
                      // Programs page, and says what is missing.
                      tab(kProgramsTab), "drop:" + id(TWB_PROGRAMS) + "=" + windows_path(broken), box(kOk),
                      list(TWB_FINDINGS), keys("ctrl+shift+p"), answer(project), title(named)};
    const BuilderRun again = drive(reopen);
    // Ctrl+S on the project writes its metadata file too: reopened.txt was first saved with 2.4.1
    // and must now hold 2.5. The expected text is the first run's file with the 13 characters of
    // "version=2.4.1" replaced.
    std::string edited = read_file(metadata);
    edited.replace(edited.find("version=2.4.1"), 13, "version=2.5");
    EXPECT_TRUE(read_file(dir() / "reopened.txt") == edited) << "the field's line, and no other, changed";

    const auto boxes = again.all("box");
    // One box for the parts to write out and one for the broken project. A third would mean that
    // New, or opening another project, took the saved form for a changed one.
    ASSERT_EQ(boxes.size(), 2u) << "New asked about a form saved as a project";
    // The icon is listed as skyvault.ico, after the project: the name game.ico is not carried over
    // from the first run.
    EXPECT_EQ(boxes[0].at("text"),
              "A project names files, but these parts of the form are inside the client Game.exe:\n\nshield.exe\n"
              "launcher.exe\nskyvault.ico\n\nWrite them into the folder \"skyvault files\" beside the project, and "
              "save the project with those files? With No, nothing is saved.");
    const auto titles = again.all("title");
    // One record for each title() above, in order: 0 the project saved, 1 reopened from the recent
    // files, 2 edited, 3 saved with Ctrl+S, 4 opened again after the broken one.
    ASSERT_EQ(titles.size(), 5u);
    EXPECT_EQ(titles[4].at("text"), named) << "Ctrl+Shift+P opened no project";
    EXPECT_EQ(titles[2].at("text"), "skyvault.twproj* - Tessarwick Builder");
    EXPECT_EQ(titles[3].at("text"), named) << "Ctrl+S left the project unsaved";
    const std::filesystem::path files = dir() / "skyvault files";
    const auto written_out = again.rows(TWB_PROGRAMS);
    ASSERT_EQ(written_out.size(), 2u);
    EXPECT_EQ(written_out[1][0], "launcher.exe");
    // Cell 1 is where the program is read from: now a file beside the project, no longer the
    // client.
    EXPECT_EQ(written_out[1][1], windows_path(files / "launcher.exe"));
    // Paths are written relative to the project's folder and with forward slashes, hence
    // lexically_relative and generic_string for the stub. The output line is there because the
    // path was typed before Ctrl+S.
    EXPECT_EQ(
        read_file(project),
        "stub = \"" + launcher_stub().lexically_relative(dir()).generic_string() +
            "\"\nmetadata = \"reopened.txt\"\nicon = \"skyvault files/skyvault.ico\"\noutput = \"FromProject.exe\"\n\n"
            "[[program]]\nname = \"shield.exe\"\nsource = \"skyvault files/shield.exe\"\n\n"
            "[[program]]\nname = \"launcher.exe\"\nsource = \"skyvault files/launcher.exe\"\n");
    EXPECT_TRUE(read_file(files / "shield.exe") == read_file(shield));
    EXPECT_TRUE(read_file(files / "launcher.exe") == read_file(launcher));
    // The same file name: the client's version information names it.
    const std::filesystem::path by_project = dir() / "by-project" / "FromProject.exe";
    std::filesystem::create_directories(by_project.parent_path());
    // --output sends this build to a folder of its own. The project itself names FromProject.exe
    // in dir(), the Builder's result; written there, the comparison below would hold a file
    // against itself.
    const std::string line =
        std::string(TW_PACK_EXE) + " build '" + project.string() + "' --output '" + by_project.string() + "'";
    ASSERT_EQ(std::system(line.c_str()), 0) << line;
    ASSERT_TRUE(std::filesystem::exists(from_project));
    EXPECT_TRUE(read_file(from_project) == read_file(by_project))
        << "the Builder's client differs from build PROJECT's";

    const std::string unread = boxes[1].at("text");
    // rfind with position 0 equals 0 only when the text starts with the given string. What follows
    // the colon is the reason for the failure, which is left unchecked.
    EXPECT_EQ(unread.rfind("broken.twproj is open, but some of the files it names cannot be read:\n\n"
                           "Metadata file (saving the project creates it): cannot read \"" +
                               windows_path(dir() / "broken.txt") + "\": ",
                           0),
              0u)
        << unread;
    EXPECT_NE(unread.find("\nProgram launcher.exe: cannot read \"" + windows_path(dir() / "gone" / "launcher.exe")),
              std::string::npos)
        << unread;
    std::vector<std::string> unreadable;
    // The broken project may raise other findings as well, so the rows are filtered by their code
    // before they are counted.
    for (const auto& row : again.rows(TWB_FINDINGS)) {
        if (row[1].find("[input-unreadable]") != std::string::npos) unreadable.push_back(row[0] + ": " + row[1]);
    }
    ASSERT_EQ(unreadable.size(), 2u);
    EXPECT_EQ(unreadable[0].rfind("Error: entry \"launcher.exe\": cannot read", 0), 0u) << unreadable[0];
}

TEST_F(BuilderTest, AnOpenedClientGivesItsMetadataBackAndBuildsAgainFromItsOwnPrograms) {
    // Everything of a hand-written file: a byte-order mark, CRLF and LF,
    // skipped lines, a misspelt and an unknown key, a repeated key, a value
    // with '=', and a last line without a line feed. The switches show as
    // the launcher reads them: "on" is true, "True" is not.
    const std::string metadata =
        "\xEF\xBB\xBF# made by hand\r\nproduct_name=Saved Game\r\nNative_Mode=1\r\nversion=1.0\r\nversion=3.0\n\r\n"
        "=no key\r\nroute.game=1,tcp,700,700,true\r\ncleanup=on\r\nagent_enabled=True\r\ncustom=a=b\r\n"
        "last=no line feed";
    // data.pak is neither the shield nor the launcher, so a plain data file has to survive the
    // opening and the second build too.
    const std::filesystem::path client =
        build_client(metadata, {fake("shield.exe"), fake("launcher.exe"), file("data.pak", std::string(5000, 'd'))});
    const std::filesystem::path saved = dir() / "saved.txt";
    std::filesystem::create_directories(dir() / "again");
    // The same file name in another folder: the name goes into the client's version information
    // and must match for equal bytes, while the folder keeps the build from writing over the
    // client that is open.
    const std::filesystem::path again = dir() / "again" / client.filename();

    BuilderOptions options;
    options.open = client;
    // No program is added and no field edited; only the stub and the output are typed in. Whatever
    // else the new client holds was taken from the opened one.
    options.actions = joined({list(TWB_PROGRAMS), list(TWB_OTHERS), tab(kStartupTab), state(TWB_CLEANUP),
                              state(TWB_AGENT_ENABLED), command(TWB_CMD_SAVE_AS), answer(saved)},
                             joined(build_bar(again), {click(TWB_BUILD), "result"}));
    const BuilderRun run = drive(options);

    EXPECT_EQ(run.last("window").at("title"), "client.exe - Tessarwick Builder");
    EXPECT_TRUE(read_file(saved) == metadata) << "saved:\n" << read_file(saved);
    const auto programs = run.rows(TWB_PROGRAMS);
    ASSERT_EQ(programs.size(), 3u);
    EXPECT_EQ(programs[2][0], "data.pak");
    // A program that exists only inside the opened client shows the client's path as its source,
    // with a note.
    EXPECT_EQ(programs[2][1], windows_path(client) + " (in the client)");
    const auto others = run.rows(TWB_OTHERS);
    // The keys that have no field in the form. A line is split at its first '=', so "custom=a=b"
    // gives the key custom and the value a=b. The comment, the line without a key and the repeated
    // version are not listed, yet the saved file above still holds them.
    EXPECT_EQ(others, (std::vector<std::vector<std::string>>{{"Native_Mode", "1"}, {"custom", "a=b"}, {"last", "no line feed"}}));
    EXPECT_EQ(run.last("state", "id", id(TWB_CLEANUP)).at("checked"), "1");
    EXPECT_EQ(run.last("state", "id", id(TWB_AGENT_ENABLED)).at("checked"), "0");
    EXPECT_TRUE(read_file(again) == read_file(client)) << "built again from its own programs, the client differs";
}

// With the shield as the only program, the build is tried twice: by a click on the disabled
// button, and by the menu command, which is answered with a box. Moving to another page before the
// finding is activated makes sure that the last focus record comes from the finding and not from
// the box's Yes.
TEST_F(BuilderTest, AMissingGameLauncherIsAnErrorAndTheBuildStaysRefused) {
    const std::filesystem::path output = dir() / "Game.exe";
    const BuilderRun run = drive({joined(
        {tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe"))},
        joined(build_bar(output), {list(TWB_FINDINGS), state(TWB_BUILD), click(TWB_BUILD), command(TWB_CMD_BUILD),
                                   box(kYes), wait_focus(TWB_LAUNCHER_NAME), tab(kOtherTab), select(TWB_FINDINGS, 0),
                                   "activate:" + id(TWB_FINDINGS), "focus"}))});

    const auto findings = run.rows(TWB_FINDINGS);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0][0], "Error");
    EXPECT_EQ(findings[0][1],
              "launcher_name \"launcher.exe\" (default) names no packaged file; the launcher will stop with "
              "\"payload 缺少登录器或盾程序\" (payload lacks the game launcher or the shield program). The package "
              "holds \"shield.exe\"; set launcher_name in the metadata to the program's packaged name, or package the "
              "program as \"launcher.exe\" [program-missing]");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "0");
    EXPECT_EQ(run.last("click", "id", id(TWB_BUILD)).at("enabled"), "0");
    // Build from the menu or the keys says why not, and goes to the first error.
    const Fields refusal = run.all("box").front();
    EXPECT_EQ(refusal.at("caption"), "Tessarwick Builder");
    // The count in parentheses is that of the errors, here 1, and the text quoted is the finding's
    // own row.
    EXPECT_EQ(refusal.at("text"), "The client cannot be built while the checks find errors (1). The first is:\n\n" +
                                      findings[0][1] + "\n\nGo to it?");
    EXPECT_EQ(run.all("focus").front().at("id"), id(TWB_LAUNCHER_NAME));
    EXPECT_EQ(run.last("focus").at("id"), id(TWB_LAUNCHER_NAME)) << "the finding shows the field it is about";
    EXPECT_FALSE(std::filesystem::exists(output));
}

// Alt+U (Build) starts the build; Cancel stops it.
TEST_F(BuilderTest, CancelLeavesNoOutputAndNoTemporaryFile) {
    const std::filesystem::path big = dir() / "programs" / "data.pak";
    std::filesystem::create_directories(big.parent_path());
    // resize_file needs an existing file, so an empty one is created and closed first.
    std::ofstream(big, std::ios::binary).close();
    // The 64-bit type is needed for the shift: 4 << 30 is 4294967296, more than a 32-bit int
    // holds.
    std::filesystem::resize_file(big, std::uint64_t{4} << 30);  // sparse: seconds to copy, nothing on disk
    const std::filesystem::path out = dir() / "out";
    std::filesystem::create_directories(out);
    // Stands for a client built earlier. Its 19 characters are the size checked at the end.
    std::ofstream(out / "Game.exe", std::ios::binary) << "the previous client";

    // "wait-progress" holds the click on Cancel back until the build is under way. The wait for
    // Cancel to be disabled, and half a second more, let the build wind down before the states and
    // the folder are looked at.
    const BuilderRun run =
        drive({joined({tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe")), click(TWB_PROGRAM_ADD),
                       answer(program("launcher.exe")), click(TWB_PROGRAM_ADD), answer(big)},
                      joined(build_bar(out / "Game.exe"),
                             {keys("alt+u"), box(kYes), "wait-progress", click(TWB_CANCEL),
                              wait_disabled(TWB_CANCEL), "wait:500", state(TWB_STATUS), state(TWB_BUILD)}))});

    EXPECT_EQ(run.last("click", "id", id(TWB_CANCEL)).at("enabled"), "1");
    EXPECT_EQ(run.last("state", "id", id(TWB_STATUS)).at("text"), "Cancelled; nothing was written.");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "1") << "a new build can start";
    EXPECT_EQ(tree(out), std::vector<std::string>{"Game.exe"}) << "a temporary file was left behind";
    std::error_code missing;
    // With an error_code, file_size returns the largest value instead of throwing when the file is
    // gone, so the check fails and the clean-up below still runs.
    EXPECT_EQ(std::filesystem::file_size(out / "Game.exe", missing), 19u) << "the previous client was replaced";
    // A build that was not stopped wrote gigabytes: they go at once.
    std::filesystem::remove_all(out);
    std::filesystem::remove(big);
}

// The form's checks see no stub: what the build says of it is shown with the result.
TEST_F(BuilderTest, ASignedStubIsReportedWhenItsSignatureIsLeftOut) {
    const std::filesystem::path stub = dir() / "signed" / "Tessarwick.Launcher.exe";
    std::filesystem::create_directories(stub.parent_path());
    // The signed stub is made from the real launcher stub, so the signature is what sets it apart
    // from the stub of the other tests.
    std::ofstream(stub, std::ios::binary) << test::signed_copy(read_file(launcher_stub()));
    // build_bar is not used here, as it would type the unsigned launcher_stub().
    const BuilderRun run = drive({{tab(kProgramsTab), click(TWB_PROGRAM_ADD), answer(program("shield.exe")),
                                   click(TWB_PROGRAM_ADD), answer(program("launcher.exe")),
                                   type(TWB_STUB, windows_path(stub)), type(TWB_OUTPUT, windows_path(dir() / "Game.exe")),
                                   click(TWB_BUILD), "result"}});
    const std::string summary = run.last("result").at("summary");
    EXPECT_NE(summary.find("is signed, and its signature cannot stay valid once a package is appended"),
              std::string::npos)
        << summary;
}

// The window's texts, the findings and the failures, with the system's
// reason and what to do, all in Chinese.
TEST_F(BuilderTest, AChineseWindowsShowsTheChineseTexts) {
    BuilderOptions options;
    // Reaches the Builder as LC_ALL in the environment of the Wine run.
    options.language = "zh_CN.UTF-8";
    // The findings are read before a program is added, so the message speaks of an empty package.
    // The folder "nowhere" is never created, which makes the build fail and brings up the box that
    // kOk closes.
    options.actions = joined(
        {state(TWB_LABEL(TWB_PRODUCT_NAME)), state(TWB_BUILD), tip(TWB_BUILD), list(TWB_FINDINGS)},
        joined(add_programs({program("shield.exe"), program("launcher.exe")}),
               joined(build_bar(dir() / "nowhere" / "Game.exe"), {click(TWB_BUILD), box(kOk)})));
    const BuilderRun run = drive(options);
    EXPECT_EQ(run.last("window").at("title"), "未命名 - Tessarwick 客户端生成器");
    // The text is read with its '&', which marks the letter Alt reaches: P here and U on the build
    // button, the same letters the tests press in English.
    EXPECT_EQ(run.last("state", "id", id(TWB_LABEL(TWB_PRODUCT_NAME))).at("text"), "产品名称(&P):");
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("text"), "生成(&U)");
    EXPECT_EQ(run.last("tip", "id", id(TWB_BUILD)).at("text"), "检查表单并写入客户端（Ctrl+B, F5）。");
    const auto findings = run.rows(TWB_FINDINGS);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0], (std::vector<std::string>{"错误", "launcher_name \"launcher.exe\"（默认）指向的文件不在包中；"
                                                             "启动器将停止并显示 \"payload 缺少登录器或盾程序\"。"
                                                             "包中没有任何文件；请在元数据中把 launcher_name "
                                                             "设为该程序在包中的名称，或把该程序以 \"launcher.exe\" "
                                                             "为名打包 [program-missing]"}));
    const std::vector<Fields> boxes = run.all("box");
    ASSERT_FALSE(boxes.empty());
    const std::string failure = boxes.front().at("text");
    // The path is left out between the two checks: the first ends at its opening quote, the second
    // starts at the file name, so neither depends on where dir() lies.
    EXPECT_EQ(failure.rfind("客户端未生成，未写入任何文件。\n\n无法写入 \"", 0), 0u) << failure;
    EXPECT_NE(failure.find("Game.exe\"：文件或文件夹不存在：请检查路径"), std::string::npos) << failure;
}

}  // namespace
}  // namespace tessarwick::e2e
