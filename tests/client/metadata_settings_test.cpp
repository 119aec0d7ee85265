// Metadata keys set for one build: the line the launcher reads takes the
// new value in its place, a new key gets a line of its own after the last
// entry, and every other byte of the file stays.
#include "client/projects/metadata_settings.h"
#include "package/metadata.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessarwick {
namespace {

using client::MetadataSetting;

TEST(MetadataSettings, EachSetKeyChangesItsOwnLineOrAddsOne) {
    const struct {
        const char* what;
        std::string text;
        std::vector<MetadataSetting> settings;
        std::string expected;
    } cases[] = {
        {"replaced in place, line endings kept",
         "# comment\r\nproduct_name=Sky\r\nversion=1.0\r\n",
         {{"version", "2.0"}},
         "# comment\r\nproduct_name=Sky\r\nversion=2.0\r\n"},
        {"added after the last entry, before trailing comments",
         "a=1\nb=2\n# end\n",
         {{"channel", "cn"}},
         "a=1\nb=2\nchannel=cn\n# end\n"},
        {"added to a file without a last line feed", "a=1", {{"b", "2"}}, "a=1\nb=2\n"},
        {"added to an empty file", "", {{"b", "2"}}, "b=2\n"},
        {"an empty value: present, and empty", "cleanup=true\n", {{"cleanup", ""}}, "cleanup=\n"},
        {"the line the launcher reads of a repeated key", "a=1\na=2\nz=0\n", {{"a", "3"}}, "a=1\na=3\nz=0\n"},
        {"the same value: no change", "a=1\r\n", {{"a", "1"}}, "a=1\r\n"},
        {"several, in order",
         "a=1\n",
         {{"a", "2"}, {"route.game", "1,tcp,700,270,true"}, {"b", "=x="}},
         "a=2\nroute.game=1,tcp,700,270,true\nb==x=\n"},
        {"bytes that are not UTF-8 kept", "name=\xB2\xE2\xCA\xD4\na=1\n", {{"a", "2"}}, "name=\xB2\xE2\xCA\xD4\na=2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = client::with_settings(c.text, c.settings);
        EXPECT_EQ(text, c.expected);
        const Metadata metadata = parse_metadata(text);
        for (const MetadataSetting& setting : c.settings) EXPECT_EQ(metadata.at(setting.key), setting.value);
    }
    EXPECT_THROW(client::with_settings("a=1\n", {{"a", "two\nlines"}}), std::invalid_argument);
}

TEST(MetadataSettings, TheBuildPackagesTheSetTextAndStillNamesTheFile) {
    test::ScratchDir dir;
    test::write_bytes(dir / "game.txt", "version=1\n");
    client::ClientSpec spec;
    spec.metadata = dir / "game.txt";
    client::apply_settings(spec, {});
    EXPECT_FALSE(spec.metadata_text);
    client::apply_settings(spec, {{"version", "2"}});
    EXPECT_EQ(spec.metadata_text, "version=2\n");
    EXPECT_EQ(spec.metadata, dir / "game.txt");
    EXPECT_EQ(test::read_file(dir / "game.txt"), "version=1\n");
    // Text held in memory (the Builder's) is the text set.
    client::apply_settings(spec, {{"channel", "cn"}});
    EXPECT_EQ(spec.metadata_text, "version=2\nchannel=cn\n");
}

}  // namespace
}  // namespace tessarwick
