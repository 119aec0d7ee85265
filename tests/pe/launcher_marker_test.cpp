/*
 * Checks that an executable is known as the launcher by one resource whose text is
 * "Tessarwick.Launcher ", followed by a version. The first test hands resource lists straight to
 * find_launcher_marker, while the other two give read_launcher_marker the bytes of a whole image.
 * The stamping test joins both sides: the marker has to be readable after stamp_identity has
 * rewritten the image once and then again.
 */
#include "client/building/client_identity.h"
#include "pe/launcher_marker.h"

#include "icon_fixture.h"
#include "pe/identity_stamp.h"
#include "synthetic_pe.h"

#include <gtest/gtest.h>

namespace tessarwick::pe {
namespace {

using namespace test;

Resource with_data(Resource resource, std::string data) {
    resource.data = std::move(data);
    return resource;
}

TEST(LauncherMarker, OnlyTheLaunchersOwnResourceWithAVersionCounts) {
    // The variants below are copies of this marker with one property changed, so a case that finds
    // nothing points to that property.
    const Resource marker = launcher_marker_resource("1.2.3");
    Resource numbered = marker;
    numbered.name = resource_number(1);
    Resource other_type = marker;
    other_type.type = resource_number(kResourceVersion);
    Resource other_language = marker;
    other_language.language = 0x804;
    const struct {
        const char* name;
        std::vector<Resource> resources;
        const char* version;  // nullptr: no marker
    } cases[] = {
        {"the marker", {marker}, "1.2.3"},
        {"among other resources", {other_type, marker, with_data(numbered, "x")}, "1.2.3"},
        {"in another language", {other_language}, "1.2.3"},
        {"a pre-release version", {with_data(marker, "Tessarwick.Launcher 2.0.0-rc.1+build7")}, "2.0.0-rc.1+build7"},
        {"no resources", {}, nullptr},
        {"numbered, not named", {numbered}, nullptr},
        {"the name under another type", {other_type}, nullptr},
        {"another program's name", {with_data(marker, "Game.Launcher 1.2.3")}, nullptr},
        {"no version", {with_data(marker, "Tessarwick.Launcher ")}, nullptr},
        {"no space", {with_data(marker, "Tessarwick.Launcher1.2.3")}, nullptr},
        {"a control character", {with_data(marker, "Tessarwick.Launcher 1.2\n")}, nullptr},
        {"a terminator", {with_data(marker, std::string("Tessarwick.Launcher 1.2\0", 24))}, nullptr},
        {"a version too long", {with_data(marker, "Tessarwick.Launcher " + std::string(65, '1'))}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LauncherMarker> found = find_launcher_marker(c.resources);
        // Asserted, not just expected: once it holds, a found marker implies a non-null c.version,
        // which the comparison and the concatenation below need.
        ASSERT_EQ(found.has_value(), c.version != nullptr);
        if (found) {
            EXPECT_EQ(found->version, c.version);
            EXPECT_EQ(launcher_build(*found), std::string("Tessarwick.Launcher ") + c.version);
        }
    }
}

TEST(LauncherMarker, SurvivesStampingWithAndWithoutAnIconAndStampingAgain) {
    const IconFile icon = parse_icon_file(ico_file({bitmap_image(16, 0xFFFF0000)}));
    const VersionInfo identity = client::version_info_for(
        client::identity_from_metadata(parse_metadata("product_name=Game\nversion=4.0\n"), "Game.exe"));
    const std::string stub = launcher_stub();
    ASSERT_TRUE(read_launcher_marker(stub).has_value());
    for (const bool with_icon : {false, true}) {
        SCOPED_TRACE(with_icon ? "with icon" : "without icon");
        const std::string once = stamp_identity(stub, identity, with_icon ? &icon : nullptr);
        // The second pass works on the output of the first and takes its identity from empty
        // metadata instead of "Game" 4.0, so stamping over an existing stamp is covered too.
        const std::string twice =
            stamp_identity(once, client::version_info_for(client::identity_from_metadata({}, "Game.exe")),
                           with_icon ? &icon : nullptr);
        for (const std::string* image : {&once, &twice}) {
            // The lookup gets image and appended bytes in one string, so data after the image must
            // not hide the marker.
            const std::optional<LauncherMarker> found = read_launcher_marker(*image + "package bytes");
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(found->version, kStubVersion);
        }
    }
}

// A valid image without a marker gives an empty optional, while bytes that are no PE image throw,
// so callers can tell the two apart.
TEST(LauncherMarker, ReadingAnImageThatIsNoPeImageSaysSo) {
    EXPECT_FALSE(read_launcher_marker(SyntheticPe{}.build()).has_value());
    try {
        read_launcher_marker("MZ");
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind("not a valid PE image: ", 0), 0u);
    }
}

}  // namespace
}  // namespace tessarwick::pe
