// The recent files: the last one first, each file once as Windows names
// files, and no more than the menu shows.
#include "form/recent_files.h"

#include <gtest/gtest.h>

namespace tessarwick::form {
namespace {

using Paths = std::vector<std::filesystem::path>;

TEST(RecentFiles, TheLastFileComesFirstAndEachFileOnce) {
    Paths recent;
    for (const char* path : {"games/a.txt", "games/b.exe", "games/c.txt"}) remember_recent(recent, path, 3);
    EXPECT_EQ(recent, (Paths{"games/c.txt", "games/b.exe", "games/a.txt"}));
    remember_recent(recent, "games/./A.TXT", 3);
    EXPECT_EQ(recent, (Paths{"games/./A.TXT", "games/c.txt", "games/b.exe"})) << "one file in another spelling";
    remember_recent(recent, "games/d.txt", 3);
    EXPECT_EQ(recent, (Paths{"games/d.txt", "games/./A.TXT", "games/c.txt"}));
}

}  // namespace
}  // namespace tessarwick::form
