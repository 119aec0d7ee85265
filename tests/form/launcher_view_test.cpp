// The tool tells the launcher's story: for a table of metadata texts, what
// the tool shows of a client (the settings inspect reports, the client's
// properties, the form's defaults, the starter file) is what the launcher's
// own readers make of the same text.
#include "client/building/client_identity.h"
#include "client/checks/launch_settings.h"
#include "client/projects/starter_metadata.h"
#include "form/form_keys.h"

#include "launcher_readings.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::reading_at;
using test::with_value;

const char* const kMetadataTexts[] = {
    "",
    "native_mode=1\n",
    "native_mode=yes\nagent_name=\nproduct_name=\n",
    "agent_enabled=1\n",
    "agent_enabled=on\nagent_name=proxy.exe\ncleanup=1\nshield_wait_ms=-5\n",
    "launch_order=launcher,shield\nversion=2.1\ncompany_name=Acme\nnative_mode=false\n",
    "product_name=My:Game/Test?\nnodes=10.0.0.1\nlauncher_args=-x\ncopyright=\n",
};

// Everything the launcher acts on in the mode `metadata` selects; the copy
// in client.generated.ini aside.
std::string acted_on(const Metadata& metadata) {
    const ModeSettings mode = read_mode_settings(metadata);
    const std::string folder = reading_at(ReadPlace::run_folder, metadata);
    if (!mode.native_mode) return "classic|" + reading_at(ReadPlace::classic_launch, metadata) + "|" + folder;
    return "native|" + mode.agent_name + "|" + reading_at(ReadPlace::native_window, metadata) + "|" + folder;
}

bool read_by_the_launcher_itself(MetadataKey key) {
    for (const ReadPlace place : test::kReadPlaces) {
        if (place != ReadPlace::runtime_config && default_at(key, place).read()) return true;
    }
    return false;
}

TEST(LauncherView, InspectShowsTheLaunchersReading) {
    for (const char* text : kMetadataTexts) {
        SCOPED_TRACE(text);
        const Metadata metadata = parse_metadata(text);
        const client::LaunchSettings shown = client::interpret_settings(metadata);
        const ModeSettings mode = read_mode_settings(metadata);
        EXPECT_EQ(shown.native_mode, mode.native_mode);
        EXPECT_EQ(shown.native_agent, mode.agent_name);
        EXPECT_EQ(test::classic_text(shown.classic), reading_at(ReadPlace::classic_launch, metadata));
        std::string folder = reading_at(ReadPlace::run_folder, metadata);
        folder.replace(folder.size() - 1, 1, client::kPidPlaceholder);
        EXPECT_EQ(shown.workspace_folder, folder);
    }
}

TEST(LauncherView, TheClientsPropertiesAreTheTextsOfItsConfiguration) {
    for (const char* text : kMetadataTexts) {
        SCOPED_TRACE(text);
        const Metadata metadata = parse_metadata(text);
        const client::ClientIdentity identity = client::identity_from_metadata(metadata, "Game.exe");
        const Metadata written = parse_metadata(reading_at(ReadPlace::runtime_config, metadata));
        EXPECT_EQ(identity.product_name, written.at("product_name"));
        EXPECT_EQ(identity.version, written.at("version"));
        EXPECT_EQ(identity.company_name, written.at("company_name"));
        EXPECT_EQ(identity.file_description, written.at("file_description"));
        EXPECT_EQ(identity.copyright, written.at("copyright"));
        // The file names, where the metadata has none, are the client's own
        // in its properties and the launcher's in its configuration.
        EXPECT_EQ(identity.original_filename,
                  metadata.count("original_filename") != 0 ? written.at("original_filename") : "Game.exe");
        EXPECT_EQ(identity.internal_name, metadata.count("internal_name") != 0 ? written.at("internal_name") : "Game");
    }
}

// The Builder shows the default of an empty field; written in, it must
// change nothing the launcher does.
TEST(LauncherView, TheFormsDefaultsAreWhatTheLauncherUses) {
    for (const char* text : kMetadataTexts) {
        const Metadata metadata = parse_metadata(text);
        for (const MetadataKeyRow& row : kMetadataKeys) {
            if (metadata.count(row.name) != 0) continue;
            const std::string shown = form::launcher_default(metadata, row.name);
            SCOPED_TRACE(std::string(text) + " | " + std::string(row.name) + "=" + shown);
            const Metadata written = with_value(metadata, row.name, shown);
            EXPECT_EQ(acted_on(written), acted_on(metadata));
            if (!read_by_the_launcher_itself(row.key)) {
                EXPECT_EQ(reading_at(ReadPlace::runtime_config, written),
                          reading_at(ReadPlace::runtime_config, metadata));
            }
        }
    }
}

// An operator edits some lines of the starter and keeps the rest: the kept
// lines must read everywhere as if they were not there, also once the
// edited ones switch something on.
TEST(LauncherView, TheStartersLinesReadEverywhereAsTheirAbsence) {
    const Metadata starter = parse_metadata(client::starter_metadata());
    for (const char* text : kMetadataTexts) {
        SCOPED_TRACE(text);
        const Metadata metadata = parse_metadata(text);
        Metadata edited = metadata;
        edited.insert(starter.begin(), starter.end());  // keeps the edited values
        for (const ReadPlace place : test::kReadPlaces) {
            EXPECT_EQ(reading_at(place, edited), reading_at(place, metadata)) << test::place_name(place);
        }
    }
}

}  // namespace
}  // namespace tessarwick
