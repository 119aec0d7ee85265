// The key table is true of the launcher: each place reads exactly the keys
// the table gives it, absent keys as the table's default, and
// docs/metadata.md describes the same table.
#include "config/metadata_keys.h"

#include "doc_tables.h"
#include "launcher_readings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

namespace tessarwick {
namespace {

using test::kReadPlaces;
using test::place_name;
using test::reading_at;
using test::with_value;

// For each place the reading is taken as one string and compared before and after a single key is
// changed. The bases differ so that a key is tried with the modes off, with them on, and beside
// other values already set.
TEST(MetadataKeys, EachPlaceReadsExactlyTheKeysOfItsColumnWithTheirDefaults) {
    const char* const bases[] = {
        "",
        "native_mode=1\nagent_enabled=1\ncleanup=on\n",
        "product_name=Game\nagent_name=a.exe\nlaunch_order=launcher,shield\nshield_wait_ms=7\n",
    };
    // Values of which at least one reads differently from every default.
    const char* const probes[] = {"1", "launcher,shield", "x"};
    for (const char* base : bases) {
        const Metadata metadata = parse_metadata(base);
        for (const ReadPlace place : kReadPlaces) {
            // The yardstick for this base and place: a key the place does not read must leave this
            // string unchanged.
            const std::string as_is = reading_at(place, metadata);
            for (const MetadataKeyRow& row : kMetadataKeys) {
                SCOPED_TRACE(std::string(base) + " | " + place_name(place) + " | " + std::string(row.name));
                const KeyDefault fallback = default_at(row.key, place);
                // The table gives this place no default for the key, which means the place must
                // not read it. So no probe may alter the reading, whatever the base says.
                if (!fallback.read()) {
                    for (const char* probe : probes) {
                        EXPECT_EQ(reading_at(place, with_value(metadata, row.name, probe)), as_is) << probe;
                    }
                    continue;
                }
                // Writes the default out as an explicit value, which gives a reading to compare
                // the probes with even when the base sets the key to something else.
                const std::string at_default = reading_at(place, with_value(metadata, row.name, fallback.text()));
                // Only a base without the key can show that absence equals the default; otherwise
                // as_is holds the base's own value, such as shield_wait_ms=7.
                if (metadata.count(row.name) == 0) {
                    EXPECT_EQ(at_default, as_is);
                }
                // One differing probe is enough, because some probes read the same as the default.
                // For launch_order only launcher,shield makes a difference, as the other two leave
                // the default order.
                EXPECT_TRUE(std::any_of(std::begin(probes), std::end(probes), [&](const char* probe) {
                    return reading_at(place, with_value(metadata, row.name, probe)) != at_default;
                })) << "the place does not read the key";
            }
            // Near misses and keys outside the table change nothing.
            for (const char* other : {"Native_Mode", " cleanup", "agent_name ", "output_dir", "route", "routes.a"}) {
                EXPECT_EQ(reading_at(place, with_value(metadata, other, "1,tcp,1,1,true")), as_is) << other;
            }
        }
    }
}

// docs/metadata.md names the places in words of its own; a cell may name
// several.
std::vector<ReadPlace> documented_places(const std::string& cell) {
    // One phrase may stand for two places: "native mode" yields both mode selection and the native
    // window, so a single documented row then produces two readings.
    static const std::map<std::string, std::vector<ReadPlace>> kWords = {
        {"mode selection", {ReadPlace::mode_selection}},
        {"classic mode", {ReadPlace::classic_launch}},
        {"native window", {ReadPlace::native_window}},
        {"native mode", {ReadPlace::mode_selection, ReadPlace::native_window}},
        {"run folder", {ReadPlace::run_folder}},
        {"`client.generated.ini`", {ReadPlace::runtime_config}},
    };
    std::vector<ReadPlace> places;
    std::istringstream words(cell);
    for (std::string word; std::getline(words, word, ',');) {
        // Drops the space after a comma, so that "classic mode, run folder" gives two phrases that
        // match the map exactly.
        word.erase(0, word.find_first_not_of(' '));
        const auto found = kWords.find(word);
        // An unknown phrase fails the test without ending the loop, so the rest of the cell is
        // still checked; the next line must therefore guard against end().
        EXPECT_NE(found, kWords.end()) << "unknown place in docs/metadata.md: " << word;
        if (found != kWords.end()) places.insert(places.end(), found->second.begin(), found->second.end());
    }
    return places;
}

// Both tables are turned into lines of this form, so that they can be compared as plain text and a
// mismatch names the key, the place and the default.
std::string reading_text(std::string_view key, ReadPlace place, std::string_view fallback) {
    return std::string(key) + " at " + place_name(place) + ": \"" + std::string(fallback) + "\"";
}

TEST(MetadataKeys, TheDocumentedTableIsTheKeyTable) {
    std::vector<std::string> documented;
    std::string key;  // a row without a key continues the key above
    for (const std::vector<std::string>& cells : test::doc_table("metadata.md", "## The keys", "| Key |")) {
        // Cells 0 to 2 are read below, so a shorter row has to end the test here.
        ASSERT_GE(cells.size(), 3u) << "a row after " << key;
        // Takes the text between the first two backticks: in `cleanup` the closing one is at index
        // 8, which gives 7 characters from index 1.
        if (!cells[0].empty()) key = cells[0].substr(1, cells[0].find('`', 1) - 1);
        // Also skips the rows that continue the prefix row, because key keeps its value until a
        // row names another one.
        if (key == kRoutePrefix) continue;
        const std::string& shown = cells[2];
        // Without this check a default in some other form would be taken for an empty one by the
        // next step.
        ASSERT_TRUE(shown.rfind("empty", 0) == 0 || shown.rfind("`", 0) == 0) << key << ": " << shown;
        const std::string fallback = shown[0] == '`' ? shown.substr(1, shown.find('`', 1) - 1) : "";
        for (const ReadPlace place : documented_places(cells[1])) {
            documented.push_back(reading_text(key, place, fallback));
        }
    }

    std::vector<std::string> expected;
    for (const MetadataKeyRow& row : kMetadataKeys) {
        for (const ReadPlace place : kReadPlaces) {
            const KeyDefault fallback = default_at(row.key, place);
            if (fallback.read()) expected.push_back(reading_text(row.name, place, fallback.text()));
        }
    }
    // Sorting a copy makes the order of rows irrelevant, while a reading documented twice still
    // shows as an extra line.
    const auto lines = [](std::vector<std::string> readings) {
        std::sort(readings.begin(), readings.end());
        std::string text;
        for (const std::string& reading : readings) text += reading + "\n";
        return text;
    };
    EXPECT_EQ(lines(documented), lines(expected));
}

}  // namespace
}  // namespace tessarwick
