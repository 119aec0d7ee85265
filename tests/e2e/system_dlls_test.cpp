// The Windows programs that operators and players run are single files:
// linked statically, they import no DLL beyond those every Windows has.
// The operator's programs say what they are, as Windows reads it, and run
// with the rights, paths and code page their manifest asks for.
#include "builder_session.h"
#include "package/wide_text.h"
#include "pe/pe_image.h"
#include "pe/resource_tree.h"
#include "tessarwick_version.h"
#include "test_files.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace tessarwick::e2e {
namespace {

// Inspects built Windows executables in two ways. The import check runs objdump over the launcher
// stub, the pack tool and the builder, and compares the lower-cased DLL names with this set, so a
// new entry here must be in lower case too. The identity check covers the pack tool and the
// builder: a helper under Wine writes out the version fields, while the manifest is taken straight
// from the file's resources. The checks share no state beyond the built programs.
const std::set<std::string> kSystemDlls = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll",   "kernel32.dll",
    "msvcrt.dll",   "ole32.dll",  "shell32.dll",  "shlwapi.dll",  "user32.dll",  "uxtheme.dll",
};

// The DLL names objdump lists among the program's imports, in lower case.
std::set<std::string> imported_dlls(const std::filesystem::path& program) {
    const std::string command = "x86_64-w64-mingw32-objdump -p '" + program.string() + "'";
    std::set<std::string> dlls;
    FILE* output = popen(command.c_str(), "r");
    if (output == nullptr) return dlls;
    char line[1024];
    const std::string marker = "DLL Name: ";
    while (std::fgets(line, sizeof line, output) != nullptr) {
        std::string text = line;
        const std::size_t at = text.find(marker);
        if (at == std::string::npos) continue;
        text = text.substr(at + marker.size());
        // Cuts the line ending: for "KERNEL32.dll\n" the last kept character is at index 11, so
        // erasing starts at 12. If only blanks follow the marker, npos + 1 wraps to 0 and the
        // whole text goes.
        text.erase(text.find_last_not_of("\r\n ") + 1);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        dlls.insert(text);
    }
    // A missing objdump shows up here, since popen still succeeds in starting the shell, which
    // then exits with a nonzero status.
    EXPECT_EQ(pclose(output), 0) << command;
    return dlls;
}

TEST(WindowsPrograms, ImportNoDllBeyondTheSystems) {
    for (const std::filesystem::path& program :
         {launcher_stub(), windows_bin() / "tools" / "cli" / "tessarwick-pack.exe", builder_program()}) {
        SCOPED_TRACE(program.filename().string());
        const std::set<std::string> dlls = imported_dlls(program);
        // An empty set would pass the loop below without checking anything; this also catches the
        // empty result returned when popen fails.
        EXPECT_TRUE(dlls.count("kernel32.dll")) << "objdump listed no imports";
        for (const std::string& dll : dlls) EXPECT_TRUE(kSystemDlls.count(dll)) << dll << " is not a system DLL";
    }
}

// The RT_MANIFEST resource of a program, read with the tool's own reader.
std::string manifest_of(const std::filesystem::path& program) {
    const std::string bytes = test::read_file(program);
    for (const pe::Resource& resource : pe::read_resources(bytes, pe::parse_pe_image(bytes))) {
        if (resource.type == pe::resource_number(24)) return resource.data;
    }
    // With no manifest found, each search for a setting in the empty text fails, so the caller
    // needs no separate check.
    return "";
}

TEST(WindowsPrograms, TheOperatorsProgramsCarryTheirVersionAndAManifest) {
    const std::filesystem::path tool = windows_bin() / "tools" / "cli" / "tessarwick-pack.exe";
    const struct {
        std::filesystem::path program;
        const char* internal_name;
        std::vector<std::string> settings;  // in the manifest
    } cases[] = {
        {tool,
         "tessarwick-pack",
         {"<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>",
          "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>",
          "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>", "version=\"" TW_VERSION ".0\""}},
        {builder_program(),
         "Tessarwick.Builder",
         {"<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"}},
    };
    const test::ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.filename().string());
        const std::filesystem::path out = dir / "identity.txt";
        const CommandResult read =
            run_wine(helper_program("tw-identity"), {"--out", windows_path(out), windows_path(c.program)},
                     std::chrono::seconds(60));
        // Both programs write to the same identity.txt, so a failed run must end the test here,
        // before a previous program's output could be read as this one's.
        ASSERT_EQ(read.exit_status, 0);
        const std::string identity = test::read_file(out);
        // The closing newline makes each value match to its end: a longer version that merely
        // starts with the expected one is not accepted.
        const std::vector<std::string> lines = {
            "file_version\t" TW_VERSION ".0\n", "string.ProductVersion\t" TW_VERSION "\n",
            "string.ProductName\tTessarwick\n", "string.OriginalFilename\t" + c.program.filename().string() + "\n",
            "string.InternalName\t" + std::string(c.internal_name) + "\n"};
        for (const std::string& line : lines) {
            EXPECT_NE(identity.find(line), std::string::npos) << line << "in:\n" << identity;
        }
        const std::string manifest = manifest_of(c.program);
        // The search is for exact text, so reordering attributes or changing the spacing in a
        // manifest fails here even if its meaning is unchanged.
        for (const std::string& setting : c.settings) EXPECT_NE(manifest.find(setting), std::string::npos) << setting;
    }
}

}  // namespace
}  // namespace tessarwick::e2e
