// The run folder under the temporary folder, client.generated.ini in it and
// the packaged files beside it, as the launcher leaves them on disk.
#include "launcher_session.h"
#include "wine.h"

#include <algorithm>
#include <fstream>

namespace tessarwick::e2e {
namespace {

using WorkspaceTest = LauncherTest;

// The exact text expected when the metadata sets nothing. The tests compare the file with it byte
// for byte, so a changed default, a moved key or a lost last newline fails them, and a change to
// the launcher's defaults has to be made here too.
const std::string kDefaultConfig =
    "[client]\nnative_mode=false\nproduct_name=Tessarwick\nversion=1.0.0\ncompany_name=Tessarwick\n"
    "file_description=Tessarwick client\ncopyright=\noriginal_filename=Tessarwick.Launcher.exe\n"
    "internal_name=Tessarwick.Launcher\nlauncher_name=launcher.exe\nshield_name=shield.exe\n"
    "agent_name=tessarwick-agent.exe\nagent_enabled=false\noutput_name=Tessarwick.Client.exe\noutput_dir=.\n"
    "launch_order=shield,launcher\nlauncher_args=\nshield_args=\nshield_wait_ms=500\ncleanup=false\n"
    "nodes=127.0.0.1\n";

TEST_F(WorkspaceTest, RunFolderIsNamedAfterTheProductAndTheProcess) {
    // An absent product_name gives the default name, while one that is present but empty gives an
    // empty prefix. Each character Windows forbids becomes one underscore, so "My:Game/Test?"
    // gives "My_Game_Test_"; spaces and Chinese characters stay as they are.
    const struct {
        const char* metadata;
        const char* folder_prefix;
    } cases[] = {
        {"", "Tessarwick"},
        {"product_name=\n", ""},
        {"product_name=My:Game/Test?\n", "My_Game_Test_"},
        {"product_name=天穹 Online\n", "天穹 Online"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata);
        const RunResult result = run(build_client(c.metadata, {fake("shield.exe"), fake("launcher.exe")}));
        EXPECT_EQ(result.exit_code, 0u);
        const std::filesystem::path root = workspace(c.folder_prefix, result.pid);
        ASSERT_TRUE(std::filesystem::is_directory(root));
        ASSERT_NE(result.program("shield.exe"), nullptr);
        // The fake program records a Windows path, so the Unix folder is translated to its Z: form
        // before the two are compared.
        EXPECT_EQ(result.started("shield.exe").working_directory, windows_path(root));
    }
}

TEST_F(WorkspaceTest, DefaultConfigurationIsWrittenBesideThePrograms) {
    const RunResult result = run(build_client("", {fake("shield.exe"), fake("launcher.exe")}));
    // The folder is read after the client has ended, so it has to outlast the run; the expected
    // configuration has cleanup=false.
    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    EXPECT_EQ(read_file(root / "client.generated.ini"), kDefaultConfig);
    EXPECT_EQ(read_file(root / "shield.exe"), read_file(helper_program("tw-fake")));
    // The whole listing is compared, so a stray or temporary file fails the test as much as a
    // missing one.
    EXPECT_EQ(tree(root), (std::vector<std::string>{"client.generated.ini", "launcher.exe", "shield.exe"}));
}

TEST_F(WorkspaceTest, PackagedConfigurationReplacesTheWrittenOne) {
    const RunResult result = run(build_client(
        "", {fake("shield.exe"), fake("launcher.exe"), file("client.generated.ini", "[client]\nfrom=package\n")}));
    EXPECT_EQ(result.exit_code, 0u);
    // The packaged text stands alone: no default key is merged into it, and the launcher still
    // runs to exit code 0 without them.
    EXPECT_EQ(read_file(workspace("Tessarwick", result.pid) / "client.generated.ini"), "[client]\nfrom=package\n");
}

TEST_F(WorkspaceTest, FailureOnTheThirdEntryLeavesWhatCameBefore) {
    // Windows refuses a question mark in a file name; the name rules do not.
    test::PackageImage image;
    // The order of the entries matters: two can be written, the third cannot, and the absence of
    // "d.dat" shows that unpacking stops there. The package holds no launcher or shield either,
    // yet the reported failure is the one about unpacking.
    image.entries = {{"a.dat", "A"}, {"b.dat", "B"}, {"bad?.dat", "C"}, {"d.dat", "D"}};
    const RunResult result = run(craft_client(image));
    EXPECT_EQ(reported_failure(result), "无法释放 payload 文件");
    const std::filesystem::path root = workspace("Tessarwick", result.pid);
    // Nothing is rolled back after the failure, and the configuration is already there by then.
    EXPECT_EQ(tree(root), (std::vector<std::string>{"a.dat", "b.dat", "client.generated.ini"}));
    EXPECT_EQ(read_file(root / "client.generated.ini"), kDefaultConfig);
}

TEST_F(WorkspaceTest, FileInThePlaceOfTheProductFolderShowsTheLibraryError) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the client runs.
    std::ofstream(temp() / "Tessarwick") << "not a folder";
    const RunResult result = run(build_client("", {fake("shield.exe"), fake("launcher.exe")}));
    const std::string message = reported_failure(result);
    EXPECT_NE(message.find("filesystem error"), std::string::npos) << message;
    EXPECT_EQ(read_file(temp() / "Tessarwick"), "not a folder");
}

// Nothing in a package may make the launcher write outside its run folder:
// every hostile package below leaves at most one new folder in the temporary
// folder's product folder, and nothing anywhere else in the test's folder.
TEST_F(WorkspaceTest, HostilePackagesStayInsideTheirRunFolder) {
    // Three groups. A bad entry name is refused whatever the product name is. A path in the
    // product name is made harmless, so the run gets as far as noticing that the programs are
    // missing. A tab or a null character in the product name ends in a library error, whose
    // wording is not compared. The two names with a null character give their length, 24 and 15,
    // because a plain literal would end at it.
    const struct {
        std::string metadata;
        std::string entry;
        const char* message;  // nullptr: a library error
    } cases[] = {
        {"", "../escape.dat", "payload 文件项错误"},
        {"", "..\\escape.dat", "payload 文件项错误"},
        {"", "..", "payload 文件项错误"},
        {"", ".", "payload 文件项错误"},
        {"", "sub/escape.dat", "payload 文件项错误"},
        {"", "C:escape.dat", "payload 文件项错误"},
        {"", "C:\\escape.dat", "payload 文件项错误"},
        {"", "Z:\\tmp\\escape.dat", "payload 文件项错误"},
        {"", "\\\\?\\Z:\\tmp\\escape.dat", "payload 文件项错误"},
        {"", "/tmp/escape.dat", "payload 文件项错误"},
        {"", "", "payload 文件项错误"},
        {"product_name=..\n", "../escape.dat", "payload 文件项错误"},
        {"product_name=a/../../b\n", "escape.dat", "payload 缺少登录器或盾程序"},
        {"product_name=C:x\n", "escape.dat", "payload 缺少登录器或盾程序"},
        {"product_name=..\\..\\..\n", "escape.dat", "payload 缺少登录器或盾程序"},
        {"product_name=tab\there\n", "escape.dat", nullptr},
        {std::string("product_name=evil\0/../x\n", 24), "escape.dat", nullptr},
        {std::string("product_name=\0\n", 15), "escape.dat", nullptr},
    };
    // The product folder has to exist before the first listing, so that what a run adds is looked
    // for below it.
    std::filesystem::create_directories(temp() / "Tessarwick");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.metadata + " / " + c.entry));
        test::PackageImage image;
        image.metadata = c.metadata;
        image.entries = {{c.entry, "x"}};
        // The client is written before the listing is taken, so its own file never counts as
        // something the run added.
        const std::filesystem::path client = craft_client(image, "hostile.exe");
        const std::vector<std::string> before = tree(dir());
        const RunResult result = run(client);

        const std::string message = reported_failure(result);
        if (c.message != nullptr) {
            EXPECT_EQ(message, c.message);
        }

        std::vector<std::string> added;
        for (const std::string& path : tree(dir())) {
            // The binary search relies on tree() returning its paths sorted.
            if (!std::binary_search(before.begin(), before.end(), path)) added.push_back(path);
        }
        // The slash at the end keeps a sibling such as "temp/Tessarwick2" from passing as the
        // product folder.
        const std::string run_folder = "temp/Tessarwick/";
        for (const std::string& path : added) {
            // A search with rfind from position 0 matches only at the start of the path. These two
            // prefixes belong to the records of the test run itself.
            const bool own_record = path.rfind("run-", 0) == 0 || path.rfind("logs-", 0) == 0;
            // The process id ties a path to this run. Folders left by earlier cases are in the
            // listing taken before it and are not looked at again.
            const bool in_run_folder = path.rfind(run_folder, 0) == 0 &&
                                       path.find(std::to_string(result.pid)) != std::string::npos;
            EXPECT_TRUE(own_record || in_run_folder) << path;
        }
        // This path lies outside the test's folder, where the listings cannot see it, and is what
        // "Z:\tmp\escape.dat" means under Wine.
        EXPECT_FALSE(std::filesystem::exists("/tmp/escape.dat"));
    }
}

}  // namespace
}  // namespace tessarwick::e2e
