/*
 * Pins which package entry names count as bare file names: a yes or no for valid UTF-8, an
 * exception for malformed bytes.
 */
#include "package/entry_name.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tessarwick {
namespace {

// A colon is judged by its place in UTF-16 units, not in bytes: as the second unit it fails the
// name, so C:evil.exe is refused while ab:stream passes.
TEST(EntryName, OnlyBareFileNamesPassUnderWindowsRules) {
    const struct {
        std::string name;
        bool passes;
    } cases[] = {
        {"launcher.exe", true},
        {"tessarwick-agent.exe", true},
        {"client.generated.ini", true},
        {"启动器.exe", true},
        {"...", true},
        {".hidden", true},
        {"a:b", false},
        {"ab:stream", true},
        {"\xC3\xA9:x", false},           // the colon is the second UTF-16 unit
        {"\xF0\x9D\x84\x9E:x", true},    // here it is the third
        {"", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"/", false},
        {"\\", false},
        {"dir/", false},
        {"../evil.exe", false},
        {"..\\evil.exe", false},
        {"C:evil.exe", false},
        {"C:", false},
        {"C:\\Windows\\evil.exe", false},
        {"\\\\server\\share\\x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_bare_entry_name(c.name), c.passes);
    }
}

TEST(EntryName, MalformedUtf8FailsBeforeTheRules) {
    // An overlong slash, a stray continuation byte and an encoded surrogate: none of them is valid
    // UTF-8, so the call throws instead of answering false.
    for (const char* name : {"..\xC0\xAF", "a\x80", "\xED\xA0\x80.exe"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(name)));
        EXPECT_THROW(is_bare_entry_name(name), std::filesystem::filesystem_error);
    }
}

}  // namespace
}  // namespace tessarwick
