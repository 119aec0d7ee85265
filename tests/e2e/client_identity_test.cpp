// A client's identity as Windows reads it: the version information and
// icon the generator wrote, read back with the system's own functions by
// tw-identity, and the stamped client still running as any client does.
#include "icon_fixture.h"
#include "pe/icon_file.h"
#include "launcher_session.h"
#include "package_image.h"
#include "wine.h"

#include <cstdio>
#include <fstream>

namespace tessarwick::e2e {
namespace {

// Builds clients from one metadata text and compares what the tw-identity helper prints about them
// with text worked out here. A test gets a client from build_client, and identity_of runs the
// helper on it under Wine and reads back the file it wrote. The expected icon lines come from
// image_line, which gives the size, byte count and hash of an image, so altered pixels show up as
// a different line. The last test leaves the helper aside: it runs a stamped and an unstamped
// client and holds both to the same programs, command lines and files.
constexpr const char* kIdentityMetadata =
    "product_name=天穹 Online\nversion=3.14.159-rc1\ncompany_name=Skyvault Games\n"
    "file_description=天穹 client\ncopyright=© 2025 Skyvault\noriginal_filename=Skyvault.exe\n"
    "internal_name=Skyvault\n";

// 32-bit FNV-1a as eight hex digits. The multiplication relies on unsigned wrap-around modulo
// 2^32, and empty input gives the starting value, 811c9dc5. The result must match the digits the
// helper prints, so the two have to change together.
std::string fnv1a(const std::string& bytes) {
    std::uint32_t hash = 2166136261u;
    // The byte is taken as unsigned: a signed 0x80 would extend to 0xffffff80 and flip the upper
    // bits of the hash as well.
    for (const unsigned char byte : bytes) hash = (hash ^ byte) * 16777619u;
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

// The line tw-identity prints for one 32-bit image of the icon group.
std::string image_line(unsigned side, const std::string& data) {
    const std::string size = std::to_string(side);
    return "icon.image\t" + size + "x" + size + " bpp=32 bytes=" + std::to_string(data.size()) + " fnv=" + fnv1a(data) +
           "\n";
}

std::string image_line(const test::IcoImage& image) {
    return image_line(image.size, image.data);
}

// What tw-identity prints of the launcher's own icon, src/app/launcher.ico.
std::string launcher_icon_lines() {
    std::string lines = "icon.groups\t1\nicon.group\t#1\n";
    for (const pe::IconImage& image : pe::parse_icon_file(read_file(TW_LAUNCHER_ICON)).images) {
        // An .ico directory keeps the width in one byte, so 256 is stored as 0 and has to be
        // turned back here.
        lines += image_line(image.width == 0 ? 256 : image.width, image.data);
    }
    return lines + "icon.loaded\t32x32\n";
}

// The icon.* lines of tw-identity's output.
std::string icon_lines(const std::string& identity) {
    // Takes everything from the first "icon." to the end, so it relies on the helper printing the
    // icon lines last and on no earlier value containing that text. Without icon lines the result
    // is empty and the comparison fails.
    const std::size_t start = identity.find("icon.");
    return start == std::string::npos ? std::string() : identity.substr(start);
}

class StampedClient : public LauncherTest {
protected:
    // The order matters: the first test expects the 16 pixel line before the 32 pixel one.
    const std::vector<test::IcoImage> images_ = {test::bitmap_image(16, 0xFFD04020), test::bitmap_image(32, 0xFF2040D0)};

    std::filesystem::path icon_file() {
        const std::filesystem::path path = dir() / "inputs" / "game.ico";
        std::ofstream(path, std::ios::binary) << test::ico_file(images_);
        return path;
    }

    std::string identity_of(const std::filesystem::path& client) {
        // The output is named after the client, stamped.exe giving stamped.identity, so clients
        // with different stems in one test keep separate results.
        const std::filesystem::path out = dir() / (client.stem().string() + ".identity");
        const CommandResult result = run_wine(helper_program("tw-identity"),
                                              {"--out", windows_path(out), windows_path(client)},
                                              std::chrono::seconds(60));
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_FALSE(result.timed_out);
        return read_file(out);
    }

    static std::vector<std::string> started(const RunResult& result) {
        std::vector<std::string> names;
        for (const ProgramSeen& program : result.programs) names.push_back(program.name);
        return names;
    }
};

// The client's icon replaces the launcher's: none of the stub's images stay.
TEST_F(StampedClient, WindowsReadsTheVersionInformationAndIconFromTheMetadata) {
    const std::filesystem::path client =
        build_client(kIdentityMetadata, {fake("shield.exe"), fake("launcher.exe")}, "stamped.exe", icon_file());
    EXPECT_EQ(identity_of(client),
              "file_version\t3.14.159.0\n"
              "product_version\t3.14.159.0\n"
              "translation\t0409 04b0\n"
              "string.ProductName\t天穹 Online\n"
              "string.ProductVersion\t3.14.159-rc1\n"
              "string.FileVersion\t3.14.159-rc1\n"
              "string.CompanyName\tSkyvault Games\n"
              "string.FileDescription\t天穹 client\n"
              "string.LegalCopyright\t© 2025 Skyvault\n"
              "string.OriginalFilename\tSkyvault.exe\n"
              "string.InternalName\tSkyvault\n"
              "icon.groups\t1\n"
              "icon.group\t#1\n" +
                  image_line(images_[0]) + image_line(images_[1]) +
                  "icon.loaded\t32x32\n");
}

TEST_F(StampedClient, WithoutAnIconFileTheClientShowsTheLaunchersOwnIcon) {
    // The bare stub is checked first, which shows that the expected lines really describe the
    // launcher before a built client is held to them.
    EXPECT_EQ(icon_lines(identity_of(launcher_stub())), launcher_icon_lines());
    const std::filesystem::path client = build_client(kIdentityMetadata, {fake("shield.exe"), fake("launcher.exe")});
    EXPECT_EQ(icon_lines(identity_of(client)), launcher_icon_lines());
}

TEST_F(StampedClient, AStampedClientRunsAsTheUnstampedOneDoes) {
    const std::filesystem::path stamped =
        build_client(kIdentityMetadata, {fake("shield.exe"), fake("launcher.exe")}, "stamped.exe", icon_file());
    // Packed by craft_client straight behind the launcher stub, without the generator, so nothing
    // is stamped into this one.
    test::PackageImage image;
    image.metadata = kIdentityMetadata;
    const std::string fake_program = read_file(helper_program("tw-fake"));
    image.entries = {{"shield.exe", fake_program}, {"launcher.exe", fake_program}};
    const std::filesystem::path unstamped = craft_client(image, "unstamped.exe");

    for (const std::filesystem::path& client : {unstamped, stamped}) {
        SCOPED_TRACE(client.filename().string());
        const RunResult result = run(client);
        EXPECT_EQ(result.exit_code, 0u);
        EXPECT_TRUE(result.boxes.empty());
        ASSERT_EQ(started(result), (std::vector<std::string>{"shield.exe", "launcher.exe"}));
        // The folder prefix is the product_name of kIdentityMetadata, so the two must be changed
        // together.
        const std::filesystem::path root = workspace("天穹 Online", result.pid);
        for (const ProgramSeen& program : result.programs) {
            EXPECT_EQ(program.command_line, "\"" + windows_path(root / program.name) + "\"");
        }
        EXPECT_TRUE(std::filesystem::exists(root / "client.generated.ini"));
    }
}

}  // namespace
}  // namespace tessarwick::e2e
