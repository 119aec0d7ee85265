// The release archives as an operator gets them: made by the release's own
// script and install rules from this Windows build (and, for the Linux
// archive, this native build), with a README for operators, unpacked into
// a folder whose name is not ASCII, and used from there under Wine with
// nothing else: its tessarwick-pack.exe builds a client from the stub
// beside it, and the client runs. The README's commands, pasted in order
// into a fresh archive, all work.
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
const std::string kLinuxArchive = "tessarwick-" TW_VERSION "-linux-x64";

// The commands of the README's code blocks in `language` ("sh" or "bat"),
// in order, each as pasted: a command that goes on over lines is one.
std::vector<std::string> readme_commands(const std::string& readme, const std::string& language, char continuation) {
    const auto trimmed = [](const std::string& line) {
        const std::size_t first = line.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : line.substr(first);
    };
    std::vector<std::string> commands;
    bool inside = false, goes_on = false;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        const std::string text = trimmed(line);
        if (text.rfind("```", 0) == 0) {
            inside = !inside && text == "```" + language;
            continue;
        }
        if (!inside || text.empty()) continue;
        if (goes_on) {
            commands.back() += "\n" + text;
        } else {
            commands.push_back(text);
        }
        goes_on = text.back() == continuation;
    }
    return commands;
}

// A script that runs `commands` in order, each followed by a line that
// appends its exit status to the file `statuses`.
std::string script_of(const std::vector<std::string>& commands, const std::string& status_line,
                      const std::string& line_end) {
    std::string script;
    for (const std::string& command : commands) script += command + line_end + status_line + line_end;
    return script;
}

// What the README promises of each command: it works (exit status 0), but
// for diff, whose 1 says that the two differ.
void expect_each_worked(const std::vector<std::string>& commands, const std::string& statuses, const std::string& log) {
    std::istringstream lines(statuses);
    std::size_t ran = 0;
    for (std::string status; std::getline(lines, status) && ran < commands.size(); ++ran) {
        const std::string& command = commands[ran];
        const bool diff = command.find(" diff ") != std::string::npos;
        EXPECT_TRUE(std::stoi(status) == 0 || (diff && std::stoi(status) == 1))
            << command << ": exit status " << status << "\n"
            << log;
    }
    EXPECT_EQ(ran, commands.size()) << log;
}

class ReleaseArchive : public LauncherTest {
protected:
    // Runs the release's archive script on this tree's Windows build; the
    // native tessarwick-pack writes the sample metadata. The time is any
    // fixed one: scripts/release gives the commit's.
    // With `with_linux`, the Linux archive too, from this native build.
    std::filesystem::path make_archive(const std::string& folder, bool with_linux = false) {
        const std::filesystem::path out = dir() / folder;
        const std::string linux_build =
            with_linux ? " --linux-build " + test::shell_quoted(TW_NATIVE_BUILD) + " --any-linux-build" : "";
        const std::string command =
            "SOURCE_DATE_EPOCH=1798675200 python3 " + test::shell_quoted(TW_RELEASE_ARCHIVES) + " --windows-build " +
            test::shell_quoted(windows_bin().string()) + linux_build + " --tool " + test::shell_quoted(TW_PACK_EXE) +
            " --out " + test::shell_quoted(out.string()) + " >" + test::shell_quoted(out.string() + ".log") + " 2>&1";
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

// Step 1 of the README, as an operator does it: the game's programs in
// the archive's folder (made before the archive is unpacked into it).
void copy_programs(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(helper_program("tw-fake"), folder / "shield.exe");
    std::filesystem::copy_file(helper_program("tw-fake"), folder / "launcher.exe");
}

TEST_F(ReleaseArchive, TheReadmesLinuxCommandsWorkInOrderInAFreshArchive) {
    const std::filesystem::path archive = make_archive("dist", true).parent_path() / (kLinuxArchive + ".tar.gz");
    ASSERT_TRUE(std::filesystem::exists(archive));
    const std::filesystem::path operator_folder = dir() / "operator";
    copy_programs(operator_folder / kLinuxArchive);
    std::filesystem::copy_file(archive, operator_folder / archive.filename());
    const std::filesystem::path statuses = dir() / "statuses.txt";
    const std::filesystem::path log = dir() / "readme.log";
    const std::vector<std::string> commands =
        readme_commands(read_file(TW_NATIVE_BUILD "/packaging/README.md"), "sh", '\\');
    ASSERT_GE(commands.size(), 10u);
    test::write_bytes(dir() / "readme.sh",
                      script_of(commands, "echo $? >>" + test::shell_quoted(statuses.string()), "\n"));
    const std::string run = "cd " + test::shell_quoted(operator_folder.string()) + " && bash " +
                            test::shell_quoted((dir() / "readme.sh").string()) + " >" +
                            test::shell_quoted(log.string()) + " 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << read_file(log);
    expect_each_worked(commands, read_file(statuses), read_file(log));
    EXPECT_NE(read_file(log).find("\nno differences\n"), std::string::npos) << read_file(log);
}

TEST_F(ReleaseArchive, TheReadmesWindowsCommandsWorkInOrderInTheCommandPrompt) {
    const std::filesystem::path zip = make_archive("dist");
    ASSERT_TRUE(std::filesystem::exists(zip));
    const std::filesystem::path release = dir() / "operator" / kArchive;
    copy_programs(release);
    unpack(zip, dir() / "operator");
    const std::filesystem::path statuses = dir() / "statuses.txt";
    const std::vector<std::string> commands = readme_commands(read_file(release / "README.md"), "bat", '^');
    ASSERT_GE(commands.size(), 9u);
    test::write_bytes(release / "readme.bat",
                      script_of(commands, ">>\"" + windows_path(statuses) + "\" echo %ERRORLEVEL%", "\r\n"));
    WineRun in_release;
    in_release.working_dir = release;
    in_release.output = dir() / "readme.log";
    const CommandResult ran = run_wine("cmd", {"/c", "readme.bat"}, std::chrono::seconds(300), in_release);
    ASSERT_FALSE(ran.timed_out);
    expect_each_worked(commands, read_file(statuses), read_file(dir() / "readme.log"));
}

}  // namespace
}  // namespace tessarwick::e2e
