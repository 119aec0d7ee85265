// The inputs that once broke the tool (tests/pe/findings), given to
// tessarwick-pack as an operator would: each refusal names the file and
// says what is wrong, and nothing is written.
#include "pe/launcher_marker.h"
#include "pe/resource_section.h"
#include "pe/resource_tree.h"
#include "icon_fixture.h"
#include "sparse_files.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using Args = std::vector<std::string>;

// The tool runs inside a scratch folder, so TW_FINDINGS_DIR has to be a path that resolves from
// there too. The string returned here is also the one expected, in quotes, in the error messages.
std::string finding(const std::string& name) {
    return (std::filesystem::path(TW_FINDINGS_DIR) / name).string();
}

// The finding with the launcher marker among its resources, laid out as
// before: what a launcher stub of that layout would be.
std::string with_marker(const std::string& name) {
    const std::string bytes = test::read_file(finding(name));
    const pe::PeImage image = pe::parse_pe_image(bytes);
    // The marker is appended to the resources already present, and the full list is handed over.
    // Passing the marker alone would drop the finding's own resources, and with them the layout
    // the test is after.
    std::vector<pe::Resource> resources = pe::read_resources(bytes, image);
    resources.push_back(pe::launcher_marker_resource(test::kStubVersion));
    return pe::replace_resources(bytes, image, resources);
}

// Each row supplies one hostile file, as stub or as icon, and leaves the other pointer null. The
// remaining inputs are well-formed fixtures, so the refusal can be traced to that file, and the
// message has to name its role and path.
TEST(Findings, BuildRefusesEachHostileStubAndIconNamingIt) {
    test::ScratchDir dir;
    test::write_bytes(dir / "meta.txt", "product_name=X\n");
    test::write_bytes(dir / "stub.exe", test::launcher_stub());
    test::write_bytes(dir / "shield.exe", test::windows_program());
    const std::string unsafe = "; an image laid out like this cannot be edited safely";
    const struct {
        const char* stub;
        const char* icon;
        std::string message;  // after "tessarwick-pack: error: "
    } cases[] = {
        {"stamp_store_outside_buffer.exe", nullptr, "the file data of section \".rsrc\" overlaps the headers" + unsafe},
        {"stamp_output_unparseable.exe", nullptr, "the file data of section \".rsrc\" overlaps the headers" + unsafe},
        {"stamp_clobbered.exe", nullptr, "the file data of section \".reloc\" overlaps that of section \".rsrc\"" + unsafe},
        {"stamp_clobbers_text.exe", nullptr, "the file data of section \".text\" overlaps that of section \".rsrc\"" + unsafe},
        // Its section headers run into its first section; tests/pe stamps
        // it with them moved past the headers.
        {"stamp_section_count_wraps.exe", nullptr,
         "not a valid PE image: the headers (SizeOfHeaders 0x280200) run into section \".s\" at 0x1000"},
        {"size_of_image_small.exe", nullptr,
         "not a valid PE image: SizeOfImage 0x1000 is smaller than the image, whose headers and sections end at "
         "0x3010; Windows will not load it"},
        {"shared_2m.exe", nullptr,
         "not a valid PE image: resource directory: its subtrees are shared: counted each time the tree reaches "
         "them, its directories and data entries come to more than the image's 16778752 bytes"},
        {nullptr, "icon_amplification_64k.ico", "not a valid icon file: images 1 and 2 share bytes"},
        {nullptr, "ico_png_bogus_header.ico",
         "not a valid icon file: image 1 is a PNG without its header chunk (IHDR) after the signature"},
        {nullptr, "ico_dib_bogus_header.ico",
         "not a valid icon file: image 1 is a bitmap whose header is malformed (width 2147483647, height with the "
         "mask -2147483648, 0 planes, 65535 bits per pixel, compression 4294967295, 4294967295 colours)"},
    };
    for (const auto& c : cases) {
        // Whichever pointer is set selects the finding; a row with both null would pass a null
        // pointer on to finding().
        const std::string input = finding(c.stub ? c.stub : c.icon);
        SCOPED_TRACE(input);
        // Icon rows fall back to the good stub.exe, so the run gets past the stub and the icon is
        // what it refuses.
        Args args = {"build", "--stub", c.stub ? input : "stub.exe", "--metadata", "meta.txt", "--output", "out.exe"};
        if (c.icon) args.insert(args.end(), {"--icon", input});
        args.push_back("shield.exe");
        const test::ToolResult result = test::run_tool(dir.path(), args);
        EXPECT_EQ(result.exit_code, 1);
        const std::string role = c.stub ? "stub" : "icon";
        // A message that starts with "is " reads on from the quoted name as one sentence and is
        // joined by a space; other messages follow a colon, as in: stub "x.exe": not a valid PE
        // image.
        const std::string separator = c.message.compare(0, 3, "is ") == 0 ? " " : ": ";
        EXPECT_EQ(result.err, "tessarwick-pack: error: " + role + " \"" + input + "\"" + separator + c.message + "\n");
        // The rows share one folder and one output name, so a client written by an earlier row
        // would show up here in the later rows as well.
        EXPECT_FALSE(std::filesystem::exists(dir / "out.exe"));
    }
}

// An icon file of a gibibyte was copied three times over before a limit
// refused its resources, or built: it is refused by its size, unread.
TEST(Findings, AnIconFileOfAGibibyteIsRefusedByItsSize) {
    test::ScratchDir dir;
    test::write_bytes(dir / "meta.txt", "product_name=X\n");
    test::write_bytes(dir / "stub.exe", test::launcher_stub());
    test::write_bytes(dir / "shield.exe", test::windows_program());
    // The contents passed along are a proper 16-pixel icon, which leaves the length as the thing
    // to object to. 1 << 30 is 1,073,741,824 bytes, 64 times the 16 MiB limit, and a sparse file
    // avoids storing that much on disk.
    test::write_sparse(dir / "huge.ico", std::uint64_t{1} << 30, test::ico_file({test::bitmap_image(16, 1)}));
    const test::ToolResult result =
        test::run_tool(dir.path(), {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--icon", "huge.ico",
                                    "--output", "out.exe", "shield.exe"});
    EXPECT_EQ(result.exit_code, 1);
    // The 256 KiB in the message is 256 x 256 pixels at 4 bytes each, 262,144 bytes, so the limit
    // has room for 64 such images, less their headers.
    EXPECT_EQ(result.err, "tessarwick-pack: error: icon \"huge.ico\": not a valid icon file: it is 1073741824 bytes, "
                          "more than the 16 MiB an icon file may have (an image of 256 by 256 pixels takes 256 KiB)\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.exe"));
}

TEST(Findings, InspectWarnsOfAClientsMalformedResourceTree) {
    test::ScratchDir dir;
    // Two streams are involved: the count of errors goes to standard error, the report to standard
    // output. The two errors are the ones named below, so the malformed resource tree is reported
    // without being counted among them.
    const test::ToolResult result = test::run_tool(dir.path(), {"inspect", finding("inspect_out_of_range.client")});
    // Its game launcher is missing and its shield program is no program.
    EXPECT_EQ(result.err, "tessarwick-pack: error: 2 errors; the launcher will fail with this client\n");
    // The leading newline and two spaces tie the match to the start of an indented report line, so
    // the same words inside another line would not satisfy it.
    EXPECT_NE(result.out.find("\n  the client's image: not a valid PE image: resource directory: resource data lies "
                              "outside the section data; its version information and icon cannot be read"),
              std::string::npos)
        << result.out;
}

// Builds a client, then uses that client as the stub for a second build from the same inputs. The
// two results must be identical, so neither resources nor package may pile up or shift from one
// round to the next.
TEST(Findings, AClientBuiltFromAStubWithAnAddressZeroDirectoryIsBuiltFromAgain) {
    test::ScratchDir dir;
    test::write_bytes(dir / "meta.txt", "product_name=X\n");
    test::write_bytes(dir / "shield.exe", test::windows_program("shield"));
    test::write_bytes(dir / "launcher.exe", test::windows_program("launcher"));
    test::write_bytes(dir / "stub.exe", with_marker("restamp_refused.exe"));
    const Args first = {"build", "--stub", "stub.exe", "--metadata", "meta.txt", "--output", "first.exe",
                        "shield.exe", "launcher.exe"};
    // An ASSERT, since first.exe is the stub of the second build and the rest means nothing
    // without it.
    ASSERT_EQ(test::run_tool(dir.path(), first).exit_code, 0);
    // The second output goes to another folder so that it can keep the name first.exe. With no
    // names set in the metadata, the client's version information carries its own file name, and a
    // different one would change the bytes.
    std::filesystem::create_directories(dir / "again");
    // --replace-package is given because the stub here already carries the package from the first
    // build.
    const test::ToolResult again =
        test::run_tool(dir.path(), {"build", "--stub", "first.exe", "--replace-package", "--metadata", "meta.txt",
                                    "--output", "again/first.exe", "shield.exe", "launcher.exe"});
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(test::read_file(dir / "again/first.exe"), test::read_file(dir / "first.exe"));
}

}  // namespace
}  // namespace tessarwick
