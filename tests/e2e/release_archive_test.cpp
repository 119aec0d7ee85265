// The Windows release archive as an operator gets it: made by the release's
// own script and install rules from this Windows build, with a README for
// operators, unpacked into a folder whose name is not ASCII, and used from
// there under Wine with nothing else: its tessarwick-pack.exe builds a
// client from the stub beside it, and the client runs.
#include "tool_run.h"
#include "launcher_session.h"
#include "tessarwick_version.h"
#include "wine.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace tessarwick::e2e {
namespace {

const std::string kArchive = "tessarwick-" TW_VERSION "-windows-x64";

class ReleaseArchive : public LauncherTest {
protected:
    // Runs the release's archive script on this tree's Windows build; the
    // native tessarwick-pack writes the sample metadata. The time is any
    // fixed one: scripts/release gives the commit's.
    std::filesystem::path make_archive(const std::string& folder) {
        const std::filesystem::path out = dir() / folder;
        const std::string command = "SOURCE_DATE_EPOCH=1798675200 python3 " + test::shell_quoted(TW_RELEASE_ARCHIVES) +
                                    " --windows-build " +
                                    test::shell_quoted(windows_bin().string()) + " --tool " +
                                    test::shell_quoted(TW_PACK_EXE) + " --out " + test::shell_quoted(out.string()) +
                                    " >" + test::shell_quoted(out.string() + ".log") + " 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << read_file(out.string() + ".log");
        return out / (kArchive + ".zip");
    }

    // The zip file unpacked into `folder` by Python's zipfile: another
    // reader than the one that wrote it.
    std::filesystem::path unpack(const std::filesystem::path& zip, const std::filesystem::path& folder) {
        const std::string command =
            "python3 -m zipfile -e " + test::shell_quoted(zip.string()) + " " + test::shell_quoted(folder.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        return folder / kArchive;
    }

    // The names in a zip file, read with Python's zipfile.
    std::vector<std::string> names_in(const std::filesystem::path& zip) {
        const std::filesystem::path list = dir() / "names.txt";
        const std::string command = "python3 -c 'import sys, zipfile; print(\"\\n\".join(zipfile.ZipFile(sys.argv[1]).namelist()))' " +
                                    test::shell_quoted(zip.string()) + " >" + test::shell_quoted(list.string());
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::vector<std::string> names;
        std::istringstream lines(read_file(list));
        for (std::string line; std::getline(lines, line);) names.push_back(line);
        return names;
    }
};

// Every file of a source folder, as archive names below `prefix`.
std::set<std::string> files_of(const std::filesystem::path& folder, const std::string& prefix) {
    std::set<std::string> names = {prefix};
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        names.insert(prefix + item.path().filename().string());
    }
    return names;
}

TEST_F(ReleaseArchive, HoldsTheStubTheToolTheDocsTheSampleAndTheNotices) {
    const std::filesystem::path zip = make_archive("dist");
    ASSERT_TRUE(std::filesystem::exists(zip));
    const std::vector<std::string> names = names_in(zip);
    std::set<std::string> expected = {kArchive + "/",
                                      kArchive + "/CHANGELOG.md",
                                      kArchive + "/LICENSE",
                                      kArchive + "/README.md",
                                      kArchive + "/Tessarwick.Builder.exe",
                                      kArchive + "/Tessarwick.Launcher.exe",
                                      kArchive + "/sample-metadata.txt",
                                      kArchive + "/tessarwick-pack.exe"};
    expected.merge(files_of(TW_SOURCE_DIR "/docs", kArchive + "/docs/"));
    expected.merge(files_of(TW_SOURCE_DIR "/packaging/notices", kArchive + "/notices/"));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "entries in name order";

    // Its README is the operators': of this version, naming no script of
    // the repository, every file it links to in the archive.
    const std::filesystem::path release = unpack(zip, dir() / "unpacked");
    const std::string readme = read_file(release / "README.md");
    EXPECT_EQ(readme.rfind("# Tessarwick " TW_VERSION "\n", 0), 0u) << readme.substr(0, 80);
    EXPECT_EQ(readme.find("scripts/"), std::string::npos);
    EXPECT_NE(readme.find("tessarwick-pack.exe init --output game.txt"), std::string::npos);
    const std::regex link(R"(\]\(([^)#]+)\))");
    int links = 0;
    for (std::sregex_iterator at(readme.begin(), readme.end(), link), end; at != end; ++at, ++links) {
        EXPECT_TRUE(std::filesystem::is_regular_file(release / (*at)[1].str())) << (*at)[1].str();
    }
    EXPECT_GE(links, 5);
}

TEST_F(ReleaseArchive, TwoRunsMakeTheSameBytes) {
    const std::string first = read_file(make_archive("first"));
    const std::string second = read_file(make_archive("second"));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the archives differ";
}

TEST_F(ReleaseArchive, BuildsAWorkingClientUnpackedIntoAFolderWithANonAsciiName) {
    const std::filesystem::path zip = make_archive("dist");
    ASSERT_TRUE(std::filesystem::exists(zip));
    const std::filesystem::path release = unpack(zip, dir() / u8"发行版 Tessarwick");
    ASSERT_TRUE(std::filesystem::exists(release / "tessarwick-pack.exe"));

    // The operator's own programs and metadata, beside what was unpacked.
    std::filesystem::copy_file(helper_program("tw-fake"), release / "shield.exe");
    std::filesystem::copy_file(helper_program("tw-fake"), release / "launcher.exe");
    test::write_bytes(release / "game.txt", "product_name=天穹 Online\nversion=2.4.1\n");
    WineRun in_release;
    in_release.working_dir = release;
    const CommandResult built = run_wine(release / "tessarwick-pack.exe",
                                         {"build", "--stub", "Tessarwick.Launcher.exe", "--metadata", "game.txt",
                                          "--output", "天穹.exe", "shield.exe", "launcher.exe"},
                                         std::chrono::seconds(120), in_release);
    ASSERT_FALSE(built.timed_out);
    ASSERT_EQ(built.exit_status, 0) << "tessarwick-pack.exe failed; its output is in " << wine_prefix().string()
                                    << ".log";

    const RunResult result = run(release / "天穹.exe");
    EXPECT_EQ(result.exit_code, 0u);
    EXPECT_TRUE(result.boxes.empty());
    ASSERT_EQ(result.programs.size(), 2u);
    EXPECT_EQ(result.programs[0].name, "shield.exe");
    EXPECT_EQ(result.programs[1].name, "launcher.exe");
}

}  // namespace
}  // namespace tessarwick::e2e
