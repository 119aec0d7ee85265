// The Builder's window: it fits small screens (its pages scroll), paints
// itself whole after a resize and a page after it scrolls, checks a route
// as the command line does, shows a finding whole, takes files dropped on
// it, and remembers where it was (at the DPI it was), the stub and the
// recent files; F1 opens its documentation.
#include "builder_fixture.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

constexpr int kFileDialogFolder = 0x471;  // the folder list of the common file dialogs

TEST_F(BuilderTest, TheWindowFitsSmallScreensScrollsAndPaintsAfterAResize) {
    // The build bar: at the bottom of the screen, where no window of another test shows.
    const std::vector<std::string> painted = {"painted:" + id(TWB_LABEL(TWB_STUB)),
                                              "painted:" + id(TWB_LABEL(TWB_OUTPUT)), "painted:" + id(TWB_BUILD)};
    const BuilderRun run =
        drive({joined(joined(joined({"minimum"}, painted), joined({"maximize"}, painted)),
                      {"restore", "size:400,300", keys("alt+m"), wait_focus(TWB_OUTPUT_NAME), state(TWB_OUTPUT_NAME),
                       keys("alt+p"), wait_focus(TWB_PRODUCT_NAME), state(TWB_PRODUCT_NAME)})});

    // Measured at 96 DPI; the window scales with the DPI. Work areas (the
    // screen less a task bar) at a scale.
    const Fields minimum = run.last("minimum");
    ASSERT_EQ(minimum.at("dpi"), "96");
    const double width = std::stod(minimum.at("width")), height = std::stod(minimum.at("height"));
    const struct {
        double scale;
        int work_width, work_height;
    } screens[] = {{1.25, 1366, 728}, {1.5, 1366, 728}, {1.5, 1920, 1040}};
    for (const auto& screen : screens) {
        EXPECT_LE(width * screen.scale, screen.work_width) << screen.scale << " on " << screen.work_width;
        EXPECT_LE(height * screen.scale, screen.work_height) << screen.scale << " on " << screen.work_width;
    }

    for (const Fields& painted : run.all("painted")) {
        EXPECT_NE(painted.at("ink"), "0") << "control " << painted.at("id") << " is blank";
        if (painted.count("same")) {
            EXPECT_EQ(painted.at("same"), "1") << "control " << painted.at("id") << " after maximizing";
        }
    }
    // At the smallest size the page scrolls to the field that has the focus.
    EXPECT_EQ(run.last("state", "id", id(TWB_OUTPUT_NAME)).at("shown"), "1");
    EXPECT_EQ(run.last("state", "id", id(TWB_PRODUCT_NAME)).at("shown"), "1");
}

TEST_F(BuilderTest, APageScrolledUpToAFieldAndDownAgainShowsNothingOfWhereItWas) {
    // At the smallest size the Start-up page scrolls up to its start-order
    // combo box and down to its last check box (which each time changes):
    // twice, so that the page then looks as it did there after the whole
    // window was painted again.
    const std::vector<std::string> there = {keys("alt+o"), wait_focus(TWB_START_ORDER), keys("alt+v"),
                                            wait_focus(TWB_CLEANUP)};
    const std::string page = "painted-page:" + id(TWB_START_ORDER);
    const BuilderRun run = drive({joined(joined(joined({"size:400,300", keys("ctrl+tab")}, there), {"repaint", page}),
                                         joined(there, joined(there, {page})))});
    const auto looks = run.all("painted");
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[1].at("same"), "1") << "pieces of a control are left where it was";
}

TEST_F(BuilderTest, ARouteIsCheckedAsTheCommandLineChecksItAndAFindingShowsWhole) {
    // Each value the agent could not use is refused in turn, and corrected.
    const std::vector<std::pair<int, std::string>> corrections = {{TWB_ROUTE_NAME, "eu-game"},
                                                                  {TWB_ROUTE_SERVICE, "1"},
                                                                  {TWB_ROUTE_NODE_PORT, "7000"},
                                                                  {TWB_ROUTE_SERVER_PORT, "27015"}};
    std::vector<std::string> actions = {tab(kNetworkTab),
                                        click(TWB_ROUTE_ADD),
                                        type(TWB_ROUTE_NAME, "eu game"),
                                        type(TWB_ROUTE_SERVICE, "x"),
                                        type(TWB_ROUTE_NODE_PORT, "99999"),
                                        type(TWB_ROUTE_SERVER_PORT, "")};
    // Back in the field, its text is selected: what is typed replaces it.
    for (const auto& [field, value] : corrections) {
        actions = joined(actions, {click(kOk), box(kOk), wait_focus(field), typed(value), wait_text(field, value)});
    }
    // The check list cuts a long message; the line below it shows it whole.
    const std::string detail =
        "Error: launcher_name \"launcher.exe\" (default) names no packaged file; the launcher "
        "will stop with \"payload \u7F3A\u5C11\u767B\u5F55\u5668\u6216\u76FE\u7A0B\u5E8F\" (payload lacks the "
        "game launcher or the shield program). The package holds no file; set launcher_name in the metadata to the "
        "program's packaged name, or package the program as \"launcher.exe\" [program-missing]";
    actions = joined(actions, {click(kOk), list(TWB_ROUTES, 1), keys("alt+o"), wait_focus(TWB_ROUTES), keys("delete"),
                               box(kYes), list(TWB_ROUTES, 0), select(TWB_FINDINGS, 0), wait_text(TWB_FINDING_DETAIL, detail)});
    const BuilderRun run = drive({actions});

    const auto boxes = run.all("box");
    const std::vector<std::string> refusals = {
        "A route name cannot hold spaces, control characters, quotes, backslashes, colons or brackets: the agent "
        "reads it in the section header [route:NAME].",
        "The service id must be a whole number, such as 1.", "The node port must be a whole number from 1 to 65535.",
        "The server port must be a whole number from 1 to 65535."};
    ASSERT_GE(boxes.size(), refusals.size());
    const auto focus = run.all("focus");
    ASSERT_EQ(focus.size(), refusals.size() + 1);
    for (std::size_t i = 0; i < refusals.size(); ++i) {
        EXPECT_EQ(boxes[i].at("text"), refusals[i]);
        EXPECT_EQ(focus[i].at("id"), id(corrections[i].first)) << "the dialog goes back to the field at fault";
    }
    ASSERT_EQ(run.all("list").size(), 2u);
    EXPECT_EQ(run.all("list").front().at("rows"), "1");
    EXPECT_TRUE(run.rows(TWB_ROUTES).empty()) << "Delete left the route";
    EXPECT_EQ(run.last("state", "id", id(TWB_FINDING_DETAIL)).at("text"), detail);
}

TEST_F(BuilderTest, FilesDroppedOnTheWindowAndWhatTheBuilderRemembers) {
    const std::filesystem::path metadata = dir() / "meta.txt";
    std::ofstream(metadata, std::ios::binary) << "product_name=Skyvault\n";
    const std::filesystem::path output = dir() / "Game.exe";
    const std::string shield = windows_path(program("shield.exe")), launcher = windows_path(program("launcher.exe"));
    // Programs dropped on their page, or one dropped elsewhere, are added;
    // the client built is remembered with its stub.
    const BuilderRun first = drive({joined(
        {command(TWB_CMD_OPEN_METADATA), answer(metadata), tab(kProgramsTab), "drop:" + id(TWB_PROGRAMS) + "=" + shield,
         tab(kIdentityTab), "drop:" + id(TWB_FINDINGS) + "=" + launcher, list(TWB_PROGRAMS, 2)},
        joined(build_bar(output), {click(TWB_BUILD), "result", "size:900,700", "placement"}))});
    EXPECT_EQ(first.rows(TWB_PROGRAMS).size(), 2u);
    EXPECT_EQ(first.last("result").at("open_folder"), "Open &folder");

    // A client or a metadata file dropped on the window is opened.
    BuilderOptions again;
    again.keep_settings = true;
    again.actions = {"placement",
                     state(TWB_STUB),
                     command(TWB_CMD_RECENT_FIRST),
                     title("meta.txt - Tessarwick Builder"),
                     "drop:" + id(TWB_FINDINGS) + "=" + windows_path(output),
                     title("Game.exe - Tessarwick Builder"),
                     list(TWB_PROGRAMS),
                     "drop:" + id(TWB_FINDINGS) + "=" + windows_path(metadata),
                     title("meta.txt - Tessarwick Builder"),
                     command(TWB_CMD_OPEN_METADATA),
                     "wait-dialog",
                     state(kFileDialogFolder),
                     keys("esc")};
    const BuilderRun second = drive(again);
    EXPECT_EQ(second.last("placement"), first.last("placement"));
    EXPECT_EQ(second.last("state", "id", id(TWB_STUB)).at("text"), windows_path(launcher_stub()));
    const auto titles = second.all("title");
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0].at("text"), "meta.txt - Tessarwick Builder") << "the recent file";
    EXPECT_EQ(titles[1].at("text"), "Game.exe - Tessarwick Builder");
    EXPECT_EQ(second.rows(TWB_PROGRAMS).size(), 2u);
    EXPECT_EQ(titles[2].at("text"), "meta.txt - Tessarwick Builder");
    EXPECT_EQ(second.last("state", "id", id(kFileDialogFolder)).at("text"), dir().filename().string())
        << "the file dialog opens in the folder last used for metadata files";
}

TEST_F(BuilderTest, APlacementSavedAtAnotherDpiScalesAndIsDroppedWhenItNoLongerFits) {
    // Saved at 1000x700, reopened at 96 DPI as if saved at another: saved
    // at 120 DPI it scales by 0.8; at 48 DPI it doubles, larger than the
    // screen, so the window opens at the size its layout is made for.
    const struct {
        int saved_dpi;
        std::string width, height;
    } cases[] = {{120, "800", "560"}, {48, "860", "760"}};
    for (const auto& reopened : cases) {
        ASSERT_EQ(drive({{"size:1000,700", "placement"}}).last("placement").at("width"), "1000");
        const CommandResult written = run_wine("reg",
                                               {"add", "HKCU\\Software\\Tessarwick\\Builder", "/v", "Placement.Dpi",
                                                "/t", "REG_DWORD", "/d", std::to_string(reopened.saved_dpi), "/f"},
                                               std::chrono::seconds(60));
        ASSERT_EQ(written.exit_status, 0);
        BuilderOptions again;
        again.keep_settings = true;
        again.actions = {"placement"};
        const Fields placement = drive(again).last("placement");
        EXPECT_EQ(placement.at("width"), reopened.width) << "saved at " << reopened.saved_dpi;
        EXPECT_EQ(placement.at("height"), reopened.height) << "saved at " << reopened.saved_dpi;
    }
}

// F1 and Help > Contents open docs/builder.md, where the archive puts it
// beside the Builder; without it, a box says where it was looked for.
TEST_F(BuilderTest, F1OpensTheBuildersDocumentation) {
    const std::filesystem::path unpacked = dir() / "archive";
    std::filesystem::create_directories(unpacked / "docs");
    std::filesystem::copy_file(builder_program(), unpacked / "Tessarwick.Builder.exe");
    std::filesystem::copy_file(std::filesystem::path(TW_SOURCE_DIR) / "docs" / "builder.md",
                               unpacked / "docs" / "builder.md");
    BuilderOptions archive;
    archive.program = unpacked / "Tessarwick.Builder.exe";
    archive.actions = {keys("f1"), "other-window:builder.md"};
    const BuilderRun opened = drive(archive);
    ASSERT_EQ(opened.all("other").size(), 1u);
    EXPECT_NE(opened.last("other").at("title").find("builder.md"), std::string::npos);

    std::filesystem::remove(unpacked / "docs" / "builder.md");
    archive.actions = {command(TWB_CMD_HELP), box(kOk)};
    const BuilderRun missing = drive(archive);
    ASSERT_EQ(missing.all("box").size(), 1u);
    EXPECT_EQ(missing.all("box")[0].at("text").rfind("The Builder's documentation is not where the archive puts it, "
                                                     "beside the Builder:\n\n" +
                                                         windows_path(unpacked / "docs" / "builder.md"),
                                                     0),
              0u)
        << missing.all("box")[0].at("text");
}

}  // namespace
}  // namespace tessarwick::e2e
