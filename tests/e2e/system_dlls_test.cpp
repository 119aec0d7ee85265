// The Windows programs that operators and players run are single files:
// linked statically, they import no DLL beyond those every Windows has.
#include "builder_session.h"
#include "wine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>

namespace tessarwick::e2e {
namespace {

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
        text.erase(text.find_last_not_of("\r\n ") + 1);
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
        dlls.insert(text);
    }
    EXPECT_EQ(pclose(output), 0) << command;
    return dlls;
}

TEST(WindowsPrograms, ImportNoDllBeyondTheSystems) {
    for (const std::filesystem::path& program :
         {launcher_stub(), windows_bin() / "tools" / "cli" / "tessarwick-pack.exe", builder_program()}) {
        SCOPED_TRACE(program.filename().string());
        const std::set<std::string> dlls = imported_dlls(program);
        EXPECT_TRUE(dlls.count("kernel32.dll")) << "objdump listed no imports";
        for (const std::string& dll : dlls) EXPECT_TRUE(kSystemDlls.count(dll)) << dll << " is not a system DLL";
    }
}

}  // namespace
}  // namespace tessarwick::e2e
