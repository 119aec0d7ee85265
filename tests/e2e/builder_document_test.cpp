// Nothing the operator made is lost without a question: every part of the
// build counts as a change, text that is not UTF-8 is kept byte for byte
// unless converted, a client is rebuilt over itself while an output that
// would overwrite an input is an error before the build, and closing
// during the check of a built client closes at once.
#include "builder_fixture.h"

#include <fstream>

namespace tessarwick::e2e {
namespace {

// Compared as a whole by two tests, for New and for closing the window. It says Untitled because
// both start from a form without a file.
constexpr char kSaveAsProject[] =
    "The programs, the icon, the stub or the output of Untitled changed since it was opened or last built. The "
    "metadata file does not keep them; a project keeps them with the metadata.\n\nSave the form as a project?";

// One script goes through all changes in a single run. Each is made on an empty form, must put the
// star in the title, and is thrown away with No, so that no change hides behind an earlier one.
// The build at the end then has to clear the star without any question.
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
    // Only the first change is also answered with Cancel. The list read right after it shows
    // whether the program survived, and the second New with No clears the form for the next
    // change.
    std::vector<std::string> actions = joined(changes[0], {title(changed), command(TWB_CMD_NEW), box(kCancel),
                                                           list(TWB_PROGRAMS), command(TWB_CMD_NEW), box(kNo)});
    // Starts at 1 because change 0 is already in the script.
    for (std::size_t i = 1; i < changes.size(); ++i) {
        actions = joined(actions, joined(changes[i], {title(changed), command(TWB_CMD_NEW), box(kNo)}));
    }
    // A client built keeps them: New asks nothing, and the build bar forgets the build.
    actions = joined(
        actions, joined(add_programs({program("shield.exe"), program("launcher.exe")}),
                        joined(build_bar(output), {click(TWB_BUILD), "result", title(unchanged), command(TWB_CMD_NEW),
                                                   wait_text(TWB_STATUS, ""), title(unchanged), list(TWB_PROGRAMS)})));
    const BuilderRun run = drive({actions});

    const auto titles = run.all("title");
    // Four changes give one title each, and the build adds two: one after the result, one after
    // New. The count is asserted first because the lines below index into the titles.
    ASSERT_EQ(titles.size(), changes.size() + 2);
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_EQ(titles[i].at("text"), changed) << "change " << i;
    EXPECT_EQ(titles[changes.size()].at("text"), unchanged) << "the build kept every part";
    EXPECT_EQ(titles.back().at("text"), unchanged);
    const auto boxes = run.all("box");
    // Five boxes for four changes, the extra one being the Cancel. A sixth would mean that New
    // asked after the build.
    ASSERT_EQ(boxes.size(), changes.size() + 1) << "New after a build asked";
    for (const Fields& box : boxes) {
        EXPECT_EQ(box.at("text"), kSaveAsProject);
        EXPECT_EQ(box.at("buttons"), "&Save|Do&n't Save|Cancel");
    }
    EXPECT_EQ(boxes[0].at("pressed"), std::to_string(kCancel));
    ASSERT_FALSE(run.all("list").empty());
    // The first list was read after Cancel, the last one after the final New, which is why one row
    // is expected here and none at the end.
    EXPECT_EQ(run.all("list").front().at("rows"), "1") << "Cancel kept the program";
    EXPECT_EQ(run.last("state", "id", id(TWB_STATUS)).at("text"), "");
    EXPECT_TRUE(run.rows(TWB_PROGRAMS).empty());
}

// Two runs on the same file. The first declines the conversion and edits only the version; the
// second accepts it and starts from what the first one saved, so version=2 is expected at the end
// although the second run never types it.
TEST_F(BuilderTest, TextThatIsNotUtf8IsKeptByteForByteOrConverted) {
    // GBK, as Notepad saves on a Chinese Windows; the system's code page there.
    const std::string gbk = "product_name=\xCC\xEC\xF1\xB7 Online\r\nversion=1\r\n";
    const std::filesystem::path metadata = dir() / "gbk.txt";
    const std::filesystem::path marked = dir() / "marked.txt";
    std::ofstream(metadata, std::ios::binary) << gbk;
    // Starts with the three bytes of a UTF-8 byte-order mark, so this file is asked about for its
    // mark and not for its encoding.
    std::ofstream(marked, std::ios::binary) << "\xEF\xBB\xBFproduct_name=Marked\n";

    BuilderOptions kept;
    kept.language = "zh_CN.UTF-8";
    kept.open = metadata;
    // No keeps the bytes and makes the field read-only. The "x" is typed into it on purpose and
    // must change nothing. Each wait for the focus comes before the status is read, because the
    // status text depends on which field has the focus.
    kept.actions = {box(kNo),
                    state(TWB_PRODUCT_NAME),
                    keys("alt+p"),
                    wait_focus(TWB_PRODUCT_NAME),
                    state(TWB_STATUS),
                    typed("x"),
                    keys("tab"),
                    wait_focus(TWB_VERSION),
                    state(TWB_STATUS),
                    type(TWB_VERSION, "2"),
                    command(TWB_CMD_SAVE)};
    const BuilderRun first = drive(kept);
    ASSERT_FALSE(first.all("box").empty());
    EXPECT_NE(first.all("box").front().at("text").find("UTF-8"), std::string::npos);
    EXPECT_EQ(first.last("state", "id", id(TWB_PRODUCT_NAME)).at("readonly"), "1");
    // The read-only field says why while it has the focus, in the window's language.
    std::vector<std::string> status;
    // The product name's state is among these records too, so they are filtered by id. Two remain,
    // in script order: the reason while the field has the focus, and an empty text once Tab has
    // left it.
    for (const Fields& shown : first.all("state")) {
        if (shown.at("id") == id(TWB_STATUS)) status.push_back(shown.at("text"));
    }
    EXPECT_EQ(status, (std::vector<std::string>{
                          "\u53EA\u8BFB\uFF1A\u4E0D\u662F UTF-8 \u6587\u672C\uFF0C\u9010\u5B57\u8282\u4FDD\u7559\u3002"
                          "\u8981\u7F16\u8F91\u5B83\uFF0C\u8BF7\u91CD\u65B0\u6253\u5F00\u6587\u4EF6\u5E76\u8F6C\u6362\u4E3A UTF-8\u3002",
                          ""}));
    // Only the digit of the version differs from the file as written: the "x" did not get in, and
    // the GBK bytes and the CRLF line ends are as before.
    EXPECT_EQ(read_file(metadata), "product_name=\xCC\xEC\xF1\xB7 Online\r\nversion=2\r\n")
        << "bytes nobody edited were replaced";

    // Copies the language and the file to open, and replaces only the actions.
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
    // The second box is read by index further down, and the first state by front(), so both are
    // asserted before use.
    ASSERT_GE(second.all("box").size(), 2u);
    ASSERT_FALSE(second.all("state").empty());
    EXPECT_EQ(second.all("state").front().at("text"), "\u5929\u7A79 Online");
    EXPECT_EQ(second.all("state").front().at("readonly"), "0");
    EXPECT_EQ(read_file(metadata), "product_name=\u5929\u7A79 Online\r\nversion=2\r\n");
    EXPECT_NE(second.all("box")[1].at("text").find("BOM"), std::string::npos);
    // Converting drops the three mark bytes and leaves the rest of the file alone, its bare LF
    // included.
    EXPECT_EQ(read_file(marked), "product_name=Marked\n");
    EXPECT_EQ(second.last("title").at("text"), "marked.txt - Tessarwick 客户端生成器");
}

// Closing a form that is no project, with programs added and the metadata
// changed: Save is the default, and it saves a project, which keeps both.
TEST_F(BuilderTest, LeavingOffersToSaveEverythingAndSaveIsTheDefault) {
    const std::filesystem::path shield = program("shield.exe");
    const std::filesystem::path project = dir() / "game.twproj";
    const BuilderRun run = drive({joined(
        add_programs({shield}), {tip(TWB_ICON_USE_STUB), type(TWB_STUB, windows_path(launcher_stub())),
                                 type(TWB_PRODUCT_NAME, "Game"), "close",
                                 box(kYes), answer(project), "wait-gone:15000"})});

    const auto boxes = run.all("box");
    // One question covers programs and metadata together. The metadata file gets no question of
    // its own: it is written beside the project under the project's name, game.txt for
    // game.twproj.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].at("text"), kSaveAsProject);
    EXPECT_EQ(boxes[0].at("buttons"), "&Save|Do&n't Save|Cancel");
    EXPECT_EQ(boxes[0].at("default"), "1") << "Enter does not save";
    EXPECT_EQ(run.last("tip").at("text"), "Build the client with the stub's own icon: the icon chosen is left out.");
    EXPECT_EQ(run.last("gone").at("gone"), "1");
    // Paths in the project are relative to its folder and use forward slashes, which
    // lexically_relative and generic_string reproduce here. Output and icon were not set, so they
    // have no line.
    EXPECT_EQ(read_file(project), "stub = \"" + launcher_stub().lexically_relative(dir()).generic_string() +
                                      "\"\nmetadata = \"game.txt\"\n\n[[program]]\nname = \"shield.exe\"\n"
                                      "source = \"programs/shield.exe\"\n");
    EXPECT_EQ(read_file(dir() / "game.txt"), "product_name=Game\n");
}

// GBK again, in a key the form has no field for: the Other keys dialog
// shows it read-only and says why, and Enter there keeps its bytes.
TEST_F(BuilderTest, AnOtherKeyThatIsNotUtf8IsKeptByteForByte) {
    const std::filesystem::path metadata = dir() / "note.txt";
    std::ofstream(metadata, std::ios::binary) << "note=\xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\r\nversion=1\r\n";
    BuilderOptions options;
    options.open = metadata;
    // Row 0 is the only other key, since version has a field of its own. The "x" tries to edit the
    // read-only value, and Enter closes the dialog; waiting for the list's focus keeps the next
    // steps from running before that. The new version gives Save something to write, so that the
    // note's bytes go through a real save.
    options.actions = {box(kNo),           tab(kOtherTab),          select(TWB_OTHERS, 0),   activate(TWB_OTHERS),
                       keys("tab end"),    typed("x"),              state(TWB_OTHER_VALUE),  state(TWB_OTHER_NOTE),
                       keys("enter"),      wait_focus(TWB_OTHERS),  type(TWB_VERSION, "2"), keys("ctrl+s"),
                       title("note.txt - Tessarwick Builder")};
    const BuilderRun run = drive(options);

    EXPECT_EQ(run.last("state", "id", id(TWB_OTHER_VALUE)).at("readonly"), "1");
    EXPECT_EQ(run.last("state", "id", id(TWB_OTHER_NOTE)).at("text"),
              "Read-only: not UTF-8 text, kept byte for byte. To edit it, open the file again and convert it to UTF-8.");
    EXPECT_EQ(read_file(metadata), "note=\xD6\xD0\xCE\xC4\xD7\xA2\xCA\xCD\r\nversion=2\r\n");
}

// What PowerShell's `>` writes (UTF-16 little-endian with a mark), the same
// without a mark, and big-endian: each converted as UTF-16 when the
// operator agrees, and saved as UTF-8.
TEST_F(BuilderTest, Utf16MetadataIsConvertedAsUtf16) {
    // Both Chinese characters take a single 16-bit unit, so the encoder below can go unit by unit
    // without surrogate pairs.
    const std::u16string text = u"product_name=\u5929\u7A79\r\nversion=1\r\n";
    const auto encoded = [&](bool little_endian, bool mark) {
        // The mark is U+FEFF in the file's own byte order: FF FE for little-endian, FE FF for
        // big-endian.
        std::string bytes = mark ? (little_endian ? "\xFF\xFE" : "\xFE\xFF") : "";
        for (const char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            // U+5929 becomes 29 59 in little-endian and 59 29 in big-endian. The braces matter: in
            // parentheses the two chars would be taken as a count and a character to repeat.
            bytes += little_endian ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    const std::vector<std::pair<std::string, std::string>> files = {
        {"powershell.txt", encoded(true, true)}, {"no-mark.txt", encoded(true, false)}, {"big.txt", encoded(false, true)}};
    std::vector<std::string> actions;
    // All files go through one window. Waiting for the title without a star makes sure that each
    // is saved before the next is opened.
    for (const auto& [name, bytes] : files) {
        std::ofstream(dir() / name, std::ios::binary) << bytes;
        actions = joined(actions, {command(TWB_CMD_OPEN_METADATA), answer(dir() / name), box(kYes),
                                   state(TWB_PRODUCT_NAME), keys("ctrl+s"), title(name + " - Tessarwick Builder")});
    }
    const BuilderRun run = drive({actions});

    const auto boxes = run.all("box");
    ASSERT_EQ(boxes.size(), files.size());
    // Boxes, states and files share the index, because the script causes one of each per file, in
    // this order.
    for (std::size_t i = 0; i < files.size(); ++i) {
        // rfind with position 0 can match only at the start, so this tests a prefix; the rest of
        // the question is left open.
        EXPECT_EQ(boxes[i].at("text").rfind(files[i].first + " is UTF-16 text", 0), 0u) << boxes[i].at("text");
        EXPECT_EQ(run.all("state")[i].at("text"), "\u5929\u7A79") << files[i].first;
        EXPECT_EQ(read_file(dir() / files[i].first), "product_name=\u5929\u7A79\r\nversion=1\r\n") << files[i].first;
    }
}

// Another program changes the open files: Save asks first (Cancel saves
// nothing, Yes reads them again, No writes the Builder's version over
// theirs), and so does coming back to the window.
TEST_F(BuilderTest, ChangesOfAnotherProgramAreNeverSavedOverSilently) {
    const std::filesystem::path metadata = dir() / "game.txt";
    const std::filesystem::path project = dir() / "game.twproj";
    // The later steps append to this file behind the Builder's back, while the form holds what it
    // read at the start.
    std::ofstream(metadata, std::ios::binary) << "product_name=Game\r\nversion=1\r\n";
    std::ofstream(project, std::ios::binary)
        << "stub = \"" << launcher_stub().generic_string() << "\"\nmetadata = \"game.txt\"\n";
    const std::string named = "game.twproj - Tessarwick Builder";
    BuilderOptions options;
    options.open = project;
    // Each append stands for the other program. Yes drops what was typed in the form, which is why
    // the company is typed a second time. After No on coming back to the window, the title has a
    // star although nothing was typed: the kept version now differs from the file and still has to
    // be saved.
    options.actions = {
        // Save: Cancel, then Yes reads the metadata file again.
        type(TWB_COMPANY, "Us"), append(metadata, "version=5"), keys("ctrl+s"), box(kCancel), keys("ctrl+s"), box(kYes),
        state(TWB_VERSION), state(TWB_COMPANY),
        // No keeps the Builder's version, which Save writes.
        type(TWB_COMPANY, "Us"), append(metadata, "note=outside"), keys("ctrl+s"), box(kNo), title(named),
        // The project changed (a pull): coming back to the window asks.
        append(project, "output = \"Pulled.exe\""), "switch-away", box(kYes), title(named), state(TWB_OUTPUT),
        append(metadata, "copyright=Them"), "switch-away", box(kNo), title("game.twproj* - Tessarwick Builder"),
        keys("ctrl+s"), title(named)};
    const BuilderRun run = drive(options);

    const auto boxes = run.all("box");
    // Cancel, Yes and No at Save, then Yes and No on coming back. Box 3 names the project and box
    // 4 the metadata, each the file that was changed just before.
    ASSERT_EQ(boxes.size(), 5u);
    const std::string question = "Another program changed this file since the Builder last read or saved it:\n\n";
    EXPECT_EQ(boxes[0].at("text").rfind(question + windows_path(metadata) + "\n\nReload it?", 0), 0u)
        << boxes[0].at("text");
    EXPECT_EQ(boxes[3].at("text").rfind(question + windows_path(project) + "\n\nReload it?", 0), 0u)
        << boxes[3].at("text");
    EXPECT_EQ(boxes[4].at("text").rfind(question + windows_path(metadata) + "\n\n", 0), 0u);
    // The file now holds version=1 and version=5, and the later line counts.
    EXPECT_EQ(run.last("state", "id", id(TWB_VERSION)).at("text"), "5");
    // Read right after the reload, before the company is typed again, so empty means that the
    // reload replaced the form's value.
    EXPECT_EQ(run.last("state", "id", id(TWB_COMPANY)).at("text"), "");
    EXPECT_EQ(run.last("state", "id", id(TWB_OUTPUT)).at("text"), windows_path(dir() / "Pulled.exe"));
    EXPECT_EQ(read_file(metadata), "product_name=Game\r\nversion=1\r\nversion=5\ncompany_name=Us\r\n")
        << "the Builder's version, kept over the other program's, is not what was saved";
    EXPECT_EQ(read_file(project).find("Pulled.exe") != std::string::npos, true);
}

// A file of 30,000 lines (routes and other keys) opens and takes keys as a
// short one does: keys typed while it opens land in the field, none is
// lost, its lists show it whole, and Save changes only the edited line.
TEST_F(BuilderTest, ALongMetadataFileTakesEveryKey) {
    std::string text = "version=1\r\n";
    // The numbers run from 1 to 29999. The 2999 multiples of 10 become routes, such as
    // route.r10=1,tcp,10,270,true, and the other 27000 become settings; the list counts below rest
    // on this.
    for (int i = 1; i < 30000; ++i) {
        const std::string n = std::to_string(i);
        text += i % 10 == 0 ? "route.r" + n + "=1,tcp," + n + ",270,true\r\n" : "setting_" + n + "=value " + n + "\r\n";
    }
    const std::filesystem::path metadata = dir() / "long.txt";
    std::ofstream(metadata, std::ios::binary) << text;
    // "Sky" is typed right after the file is chosen, with no wait between, so the keys arrive
    // while it loads. No step moves the focus either: the product name has to have it once the
    // file is open.
    const BuilderRun run = drive({{keys("ctrl+o"), answer(metadata), typed("Sky"), wait_text(TWB_PRODUCT_NAME, "Sky"),
                                   typed("vault"), wait_text(TWB_PRODUCT_NAME, "Skyvault"), keys("ctrl+s"),
                                   title("long.txt - Tessarwick Builder"), tab(kOtherTab), "count:" + id(TWB_OTHERS) + "=27000",
                                   tab(kNetworkTab), "count:" + id(TWB_ROUTES) + "=2999"}});

    EXPECT_EQ(run.last("state", "id", id(TWB_PRODUCT_NAME)).at("text"), "Skyvault");
    EXPECT_EQ(run.last("title").at("text"), "long.txt - Tessarwick Builder");
    EXPECT_EQ(run.last("list", "id", id(TWB_OTHERS)).at("rows"), "27000");
    EXPECT_EQ(run.rows(TWB_OTHERS), (std::vector<std::vector<std::string>>{{"setting_29999", "value 29999"}}));
    EXPECT_EQ(run.last("list", "id", id(TWB_ROUTES)).at("rows"), "2999");
    // The file had no product name, so its line goes in at the top and the rest must match
    // exactly. Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(read_file(metadata) == "product_name=Skyvault\r\n" + text) << "lines nobody edited changed";
}

TEST_F(BuilderTest, AClientIsRebuiltOverItselfButNeverOverAnInput) {
    // The form is later filled from this client alone. The script adds no program, yet the result
    // must list two entries, so the file being replaced is also where its programs come from.
    const std::filesystem::path client =
        build_client("product_name=Skyvault\nversion=1\n", {fake("shield.exe"), fake("launcher.exe")});
    BuilderOptions options;
    options.open = client;
    // The first build asks before replacing the file, and the second must not. The last output is
    // the stub, an input of the same build, which has to show as an error without Build being
    // pressed.
    options.actions = {type(TWB_STUB, windows_path(launcher_stub())), type(TWB_OUTPUT, windows_path(client)),
                       list(TWB_FINDINGS), click(TWB_BUILD), box(kYes), "result",
                       // Built over itself, the form goes on with the new client.
                       type(TWB_VERSION, "2"), click(TWB_BUILD), "result",
                       type(TWB_OUTPUT, windows_path(launcher_stub())), list(TWB_FINDINGS), state(TWB_BUILD)};
    const BuilderRun run = drive(options);

    const auto boxes = run.all("box");
    ASSERT_GE(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().at("text"), windows_path(client) + " already exists.\nDo you want to replace it?");
    // A second box is accepted only if its record has at_close. The message reads boxes[1] only on
    // failure, and then there are at least two boxes, so the index is in range.
    EXPECT_TRUE(boxes.size() == 1 || boxes[1].count("at_close")) << "asked again, or failed: " << boxes[1].at("text");
    EXPECT_EQ(run.all("result").size(), 2u);
    // Version 2 was typed after the first build, so finding it in the file proves that the second
    // build replaced the client too.
    EXPECT_NE(read_file(client).find("version=2\n"), std::string::npos);
    EXPECT_EQ(run.rows(TWB_RESULT_ENTRIES).size(), 2u);
    const auto findings = run.rows(TWB_FINDINGS);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0][0], "Error");
    EXPECT_EQ(findings[0][1], "output \"" + windows_path(launcher_stub()) +
                                  "\" is also an input (the stub); write the client to another file [output-is-input]");
    // The error disables Build, so the stub cannot be overwritten from here.
    EXPECT_EQ(run.last("state", "id", id(TWB_BUILD)).at("enabled"), "0");
}

TEST_F(BuilderTest, ClosingWhileTheClientIsCheckedClosesAtOnce) {
    const std::filesystem::path big = dir() / "programs" / "data.pak";
    std::filesystem::create_directories(big.parent_path());
    // resize_file needs a file that exists, so an empty one is created and closed first.
    std::ofstream(big, std::ios::binary).close();
    // Sparse: only the client takes room. Checking it takes seconds under Wine.
    std::filesystem::resize_file(big, std::uint64_t{256} << 20);
    // A folder of its own, so that listing it shows exactly what the build left behind.
    const std::filesystem::path out = dir() / "out";
    std::filesystem::create_directories(out);

    // Waiting for the status text puts the close inside the check and not in the build before it.
    // No answers the question about unsaved changes, and the window then gets a limit of 1000,
    // against 15000 in the test that saves on leaving.
    const BuilderRun run = drive({joined(
        add_programs({program("shield.exe"), program("launcher.exe"), big}),
        joined(build_bar(out / "Game.exe"), {click(TWB_BUILD), wait_text(TWB_STATUS, "Checking the built client..."),
                                             "close", box(kNo), "wait-gone:1000"}))});

    EXPECT_EQ(run.last("gone").at("gone"), "1") << "the window stayed while the client was checked";
    EXPECT_TRUE(run.all("result").empty());
    // The client was finished before its check began, so closing keeps it, and no other file stays
    // beside it.
    EXPECT_EQ(tree(out), std::vector<std::string>{"Game.exe"});
    // 256 << 20 is 268435456 bytes, the size of data.pak alone; the client also carries two
    // programs, so it has to be larger.
    EXPECT_GT(std::filesystem::file_size(out / "Game.exe"), std::uint64_t{256} << 20) << "the client is whole";
    // The checks above are EXPECTs, which do not leave the test when they fail, so the large files
    // are removed in that case too.
    std::filesystem::remove_all(out);
    std::filesystem::remove(big);
}

}  // namespace
}  // namespace tessarwick::e2e
