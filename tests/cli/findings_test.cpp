// The inputs that once broke the tool (tests/pe/findings), given to
// tessarwick-pack as an operator would: each refusal names the file and
// says what is wrong, and nothing is written.
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using Args = std::vector<std::string>;

std::string finding(const std::string& name) {
    return (std::filesystem::path(TW_FINDINGS_DIR) / name).string();
}

TEST(Findings, BuildRefusesEachHostileStubAndIconNamingIt) {
    test::ScratchDir dir;
    test::write_bytes(dir / "meta.txt", "product_name=X\n");
    test::write_bytes(dir / "stub.exe", test::SyntheticPe{}.build());
    test::write_bytes(dir / "shield.exe", "MZ");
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
        {"stamp_section_count_wraps.exe", nullptr,
         "the image already has 65535 sections, the most a PE image can have; there is none left for the resources"},
        {nullptr, "icon_amplification_64k.ico", "not a valid icon file: images 1 and 2 share bytes"},
    };
    for (const auto& c : cases) {
        const std::string input = finding(c.stub ? c.stub : c.icon);
        SCOPED_TRACE(input);
        Args args = {"build", "--stub", c.stub ? input : "stub.exe", "--metadata", "meta.txt", "--output", "out.exe"};
        if (c.icon) args.insert(args.end(), {"--icon", input});
        args.push_back("shield.exe");
        const test::ToolResult result = test::run_tool(dir.path(), args);
        EXPECT_EQ(result.exit_code, 1);
        const std::string role = c.stub ? "stub" : "icon";
        EXPECT_EQ(result.err, "tessarwick-pack: error: " + role + " \"" + input + "\": " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / "out.exe"));
    }
}

TEST(Findings, InspectWarnsOfAClientsMalformedResourceTree) {
    test::ScratchDir dir;
    const test::ToolResult result = test::run_tool(dir.path(), {"inspect", finding("inspect_out_of_range.client")});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.out.find("\n  the client's image: not a valid PE image: resource directory: resource data lies "
                              "outside the section data; its version information and icon cannot be read"),
              std::string::npos)
        << result.out;
}

TEST(Findings, AClientBuiltFromAStubWithAnAddressZeroDirectoryIsBuiltFromAgain) {
    test::ScratchDir dir;
    test::write_bytes(dir / "meta.txt", "product_name=X\n");
    test::write_bytes(dir / "shield.exe", "MZ");
    const Args first = {"build", "--stub", finding("restamp_refused.exe"), "--metadata", "meta.txt",
                        "--output", "first.exe", "shield.exe"};
    ASSERT_EQ(test::run_tool(dir.path(), first).exit_code, 0);
    const test::ToolResult again = test::run_tool(
        dir.path(), {"build", "--stub", "first.exe", "--replace-package", "--metadata", "meta.txt", "--output",
                     "second.exe", "shield.exe"});
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(test::read_file(dir / "second.exe"), test::read_file(dir / "first.exe"));
}

}  // namespace
}  // namespace tessarwick
