/*
 * Follows a client's identity from metadata text to version information: parsed keys and the
 * client's path give the identity, which then becomes version numbers and a list of UTF-16
 * strings. Defaults for absent keys are compared with the rendered runtime configuration, not with
 * literals, so the two cannot drift apart unnoticed. The file names are the exception, as they
 * come from the client's path.
 */
#include "client/building/client_identity.h"

#include "config/runtime_config.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

// The key must be in the text, on a line after the first, since the search includes the newline
// before it; that newline also keeps a key from matching the tail of a longer one.
std::string config_value(const std::string& config, const std::string& key) {
    const std::size_t at = config.find("\n" + key + "=");
    // The 2 covers the newline and the equals sign: for "\nversion=2.0\n", at is 0 and start is 0
    // + 7 + 2 = 9, where "2.0" begins.
    const std::size_t start = at + key.size() + 2;
    return config.substr(start, config.find('\n', start) - start);
}

TEST(ClientIdentity, AbsentKeysGiveTheConfigurationFileDefaultsButTheClientsOwnFileName) {
    const ClientIdentity identity = identity_from_metadata({}, "out/Game.Client.exe");
    const std::string config = render_runtime_config({});
    EXPECT_EQ(identity.product_name, config_value(config, "product_name"));
    EXPECT_EQ(identity.version, config_value(config, "version"));
    EXPECT_EQ(identity.company_name, config_value(config, "company_name"));
    EXPECT_EQ(identity.file_description, config_value(config, "file_description"));
    EXPECT_EQ(identity.copyright, config_value(config, "copyright"));
    EXPECT_EQ(identity.original_filename, "Game.Client.exe");
    EXPECT_EQ(identity.internal_name, "Game.Client");
    EXPECT_EQ(config_value(config, "original_filename"), "Tessarwick.Launcher.exe") << "the launcher keeps its own";
}

// Each file name falls back on its own: giving original_filename=Skyvault.exe for Game.exe leaves
// the internal name "Game". Only the last extension is dropped, so Game.tar.exe gives "Game.tar".
TEST(ClientIdentity, TheFileNamesComeFromTheClientsFileUnlessAKeyIsPresentEvenEmpty) {
    const struct {
        const char* metadata;
        std::filesystem::path file;
        const char* original_filename;
        const char* internal_name;
    } cases[] = {
        {"", std::filesystem::u8path(u8"发行/天穹.exe"), u8"天穹.exe", u8"天穹"},
        {"", "game", "game", "game"},
        {"", "Game.tar.exe", "Game.tar.exe", "Game.tar"},
        {"original_filename=Skyvault.exe\n", "Game.exe", "Skyvault.exe", "Game"},
        {"internal_name=Skyvault\n", "Game.exe", "Game.exe", "Skyvault"},
        {"original_filename=\ninternal_name=\n", "Game.exe", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metadata + c.file.u8string());
        const ClientIdentity identity = identity_from_metadata(parse_metadata(c.metadata), c.file);
        EXPECT_EQ(identity.original_filename, c.original_filename);
        EXPECT_EQ(identity.internal_name, c.internal_name);
    }
}

TEST(ClientIdentity, VersionInformationNamesEveryTextOnce) {
    const Metadata metadata = parse_metadata(
        "product_name=天穹\nversion=2.5-beta\ncompany_name=\ncopyright=(c) Them\n"
        "file_description= spaced \noriginal_filename=Game.exe\ninternal_name=Game\n");
    // Other.exe matches neither name in the metadata, so a wrong fallback to the path would show.
    const pe::VersionInfo info = version_info_for(identity_from_metadata(metadata, "Other.exe"));
    // The numbers stop at the suffix and are filled with zeros, while the strings below keep
    // "2.5-beta" whole.
    EXPECT_EQ(info.file_version, (pe::VersionNumbers{2, 5, 0, 0}));
    EXPECT_EQ(info.product_version, info.file_version);
    const std::pair<wide_string, wide_string> expected[] = {
        {u"CompanyName", u""},
        {u"FileDescription", u" spaced "},
        {u"FileVersion", u"2.5-beta"},
        {u"InternalName", u"Game"},
        {u"LegalCopyright", u"(c) Them"},
        {u"OriginalFilename", u"Game.exe"},
        {u"ProductName", u"天穹"},
        {u"ProductVersion", u"2.5-beta"},
    };
    // Must stop the test on a mismatch, because the loop indexes expected by the size of
    // info.strings.
    ASSERT_EQ(info.strings.size(), std::size(expected));
    for (std::size_t i = 0; i < info.strings.size(); ++i) {
        EXPECT_EQ(info.strings[i].key, expected[i].first);
        EXPECT_EQ(info.strings[i].value, expected[i].second);
    }
}

TEST(ClientIdentity, MalformedUtf8BecomesReplacementCharacters) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xFF escape.
    const pe::VersionInfo info = version_info_for(identity_from_metadata(parse_metadata("product_name=a\xFF"
                                                                                        "b\n"),
                                                                         "Game.exe"));
    // Index 6 is ProductName in the order the previous test fixes.
    EXPECT_EQ(info.strings[6].value, u"a\uFFFDb");
}

}  // namespace
}  // namespace tessarwick::client
