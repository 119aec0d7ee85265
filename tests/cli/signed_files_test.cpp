// Signed stubs and clients: a client signed after it was built is read as
// the launcher reads it, and no signature survives a build.
#include "package_image.h"
#include "synthetic_pe.h"
#include "tool_run.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::run_tool;
using test::write_bytes;

using Args = std::vector<std::string>;

// Each test makes its own shop: a scratch folder with a plain and a signed copy of the launcher
// stub, metadata, two programs, and a client.exe built from the plain stub. Arguments name files
// relative to that folder, whose path run_tool is given, so the expected messages can quote bare
// names such as "signed.exe".
struct SigningShop {
    test::ScratchDir dir;

    SigningShop() {
        write_bytes(dir / "stub.exe", test::launcher_stub());
        write_bytes(dir / "signed-stub.exe", test::signed_copy(test::launcher_stub()));
        write_bytes(dir / "meta.txt", "product_name=Game\n");
        write_bytes(dir / "shield.exe", test::windows_program("shield"));
        write_bytes(dir / "launcher.exe", test::windows_program("launcher"));
        // client.exe is the reference that the tests sign or compare with, so it comes from the
        // unsigned stub. GoogleTest's ASSERT macros do not compile in a constructor, hence EXPECT:
        // a failed build is recorded, but the test goes on without client.exe.
        EXPECT_EQ(run_tool(dir.path(), build("stub.exe", "client.exe", {})).exit_code, 0);
    }

    // Extra options go in before the program names, which stay last and in a fixed order. Two
    // builds therefore differ by stub, output and extra options alone, which is what lets a test
    // compare their clients byte for byte.
    static Args build(const std::string& stub, const std::string& output, const Args& more) {
        Args args = {"build", "--stub", stub, "--metadata", "meta.txt", "--output", output};
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), {"shield.exe", "launcher.exe"});
        return args;
    }
};

// Swaps the first occurrence and leaves later ones alone. If the text is absent, the ASSERT
// records a failure and returns from this helper only; the caller goes on with its text unchanged.
void replace_once(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(SignedFiles, BuildWritesClientsThatSigningDoesNotPad) {
    SigningShop shop;
    const std::string client = read_file(shop.dir / "client.exe");
    // A certificate table in a PE file starts at a multiple of eight bytes, so a signer pads a
    // file that ends elsewhere. As the client's size is such a multiple already, signing must add
    // the table and nothing more: 0x600, or 1536, bytes.
    EXPECT_EQ(client.size() % 8, 0u);
    EXPECT_EQ(test::signed_copy(client).size(), client.size() + 0x600) << "padded when signed";
}

// Everything but the signature line is the unsigned client's report.
TEST(SignedFiles, InspectAndExtractReadASignedClientAsTheLauncherDoes) {
    SigningShop shop;
    const std::string client = read_file(shop.dir / "client.exe");
    // With 0x600 passed, the table is 1544 bytes long, eight more than the argument; without the
    // argument, as in the other tests, it is 1536 bytes in all.
    write_bytes(shop.dir / "signed.exe", test::signed_copy(client, 0x600));

    const test::ToolResult unsigned_report = run_tool(shop.dir.path(), {"inspect", "client.exe"});
    const test::ToolResult signed_report = run_tool(shop.dir.path(), {"inspect", "signed.exe"});
    ASSERT_EQ(signed_report.exit_code, 0) << signed_report.err;
    EXPECT_EQ(signed_report.err, "");
    // The table begins where the unsigned client ended, so its offset is the unsigned client's
    // size, and the signed file is longer by the table's 1544 bytes.
    const std::string signature = "signature: certificate table of 1544 bytes at offset " +
                                  std::to_string(client.size()) +
                                  "; the signature covers the package (inspect does not verify it), and any rebuild "
                                  "drops it\n";
    // Starting from the unsigned report means that any other line that changes with signing fails
    // the comparison, without this test having to know what else the report prints.
    std::string expected = unsigned_report.out;
    replace_once(expected, "client: client.exe\n", "client: signed.exe\n");
    replace_once(expected, "size: " + std::to_string(client.size()), "size: " + std::to_string(client.size() + 1544));
    replace_once(expected, "signature: none\n", signature);
    EXPECT_EQ(signed_report.out, expected);

    // The JSON queries need Python. Without it, the text report above and the extraction below are
    // still checked.
    if (test::have_python()) {
        const test::ToolResult json = run_tool(shop.dir.path(), {"inspect", "--json", "signed.exe"});
        EXPECT_EQ(test::json_query(shop.dir.path(), json.out, "[d['file_size'], d['signature']]"),
                  "[" + std::to_string(client.size() + 1544) +
                      ", {\"certificate_table_offset\": " + std::to_string(client.size()) +
                      ", \"certificate_table_size\": 1544, \"covers_package\": true, \"dropped_by_rebuild\": true}]");
        const test::ToolResult plain = run_tool(shop.dir.path(), {"inspect", "--json", "client.exe"});
        EXPECT_EQ(test::json_query(shop.dir.path(), plain.out, "d['signature']"), "null");
    }

    const test::ToolResult extracted = run_tool(shop.dir.path(), {"extract", "--output", "out", "signed.exe"});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.err;
    EXPECT_EQ(read_file(shop.dir / "out" / "shield.exe"), read_file(shop.dir / "shield.exe"));
    EXPECT_EQ(read_file(shop.dir / "out" / "launcher.exe"), read_file(shop.dir / "launcher.exe"));
}

TEST(SignedFiles, ASignedFileTheLauncherRejectsGetsTheLaunchersMessage) {
    const auto rejected = [](const std::string& message) {
        return "tessarwick-pack: error: the launcher rejects \"signed.exe\": " + message + "\n";
    };
    SigningShop shop;
    test::PackageImage damaged;
    damaged.stub = test::launcher_stub();
    damaged.header_version = 2;
    // The entry's head promises 100 bytes, but none follow it in the package. Once signed, the
    // file does go on, with 1536 bytes of certificate table, so a reader that took the end of the
    // file for the end of the package would find its 100 bytes there and accept the client.
    test::PackageImage long_entry;
    long_entry.stub = test::launcher_stub();
    long_entry.file_count = 1;
    long_entry.after_entries = client::encode_entry_head("shield.exe", 100);
    const struct {
        const char* name;
        std::string file;
        std::string err;
    } cases[] = {
        {"signed client whose package is damaged", test::signed_copy(damaged.build()),
         rejected("不支持的 payload 版本 (unsupported payload version)")},
        {"signed client whose entry runs into the signature", test::signed_copy(long_entry.build()),
         rejected("payload 文件项错误 (payload file entry wrong)")},
        {"signed stub", test::signed_copy(test::launcher_stub()),
         "tessarwick-pack: error: \"signed.exe\" is the launcher stub itself (Tessarwick.Launcher 9.8.7), not a "
         "client: it carries no package. Make a client from it with: tessarwick-pack build --stub \"signed.exe\" "
         "--metadata FILE --output CLIENT PROGRAM...\n"},
        {"bytes after the signature", test::signed_copy(read_file(shop.dir / "client.exe")) + "x",
         rejected("不是 Tessarwick 生成的客户端 (not a client generated by Tessarwick)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(shop.dir / "signed.exe", c.file);
        for (const Args& args : {Args{"inspect", "signed.exe"}, Args{"extract", "--output", "out", "signed.exe"}}) {
            SCOPED_TRACE(args.front());
            const test::ToolResult result = run_tool(shop.dir.path(), args);
            EXPECT_EQ(result.exit_code, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_EQ(result.err, c.err);
            // Extract must fail before it makes its output folder. Since no round may leave one
            // behind, nothing has to be cleared between cases.
            EXPECT_FALSE(std::filesystem::exists(shop.dir / "out"));
        }
    }
}

TEST(SignedFiles, BuildDropsTheSignatureOfItsStubAndWarns) {
    SigningShop shop;
    write_bytes(shop.dir / "signed-client.exe", test::signed_copy(read_file(shop.dir / "client.exe")));
    // The %s is not a printf format here: the loop below replaces those two characters with the
    // name of the stub in each case.
    const std::string warning =
        "tessarwick-pack: warning: stub \"%s\" is signed, and its signature cannot stay "
        "valid once a package is appended: the client is built without it (the certificate "
        "table of 1536 bytes is left out), unsigned rather than carrying a broken signature; "
        "sign the new client once it is built [stub-signature-dropped]\n";
    const struct {
        const char* name;
        Args args;
        const char* stub;
    } cases[] = {
        {"signed stub", SigningShop::build("signed-stub.exe", "out/client.exe", {}), "signed-stub.exe"},
        {"signed client, its package replaced",
         SigningShop::build("signed-client.exe", "out/client.exe", {"--replace-package"}), "signed-client.exe"},
    };
    std::filesystem::create_directories(shop.dir / "out");  // the client's name is in its version information
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ToolResult result = run_tool(shop.dir.path(), c.args);
        EXPECT_EQ(result.exit_code, 0);
        std::string expected = warning;
        expected.replace(expected.find("%s"), 2, c.stub);
        EXPECT_EQ(result.err, expected);
        // Byte for byte the client of the unsigned stub: nothing of the signature is left.
        EXPECT_TRUE(read_file(shop.dir / "out/client.exe") == read_file(shop.dir / "client.exe"));
        // Removed so that the next case cannot pass on this one's client if its own build writes
        // nothing.
        std::filesystem::remove(shop.dir / "out/client.exe");
    }

    // Under --strict the warning becomes a refusal, and a stub that already holds a package is
    // refused unless --replace-package is given. Both runs name out.exe, so the single check at
    // the end shows that neither wrote it.
    const test::ToolResult strict = run_tool(shop.dir.path(), SigningShop::build("signed-stub.exe", "out.exe", {"--strict"}));
    EXPECT_EQ(strict.exit_code, 1);
    EXPECT_NE(strict.err.find("1 warning under --strict; nothing was written"), std::string::npos) << strict.err;
    const test::ToolResult unreplaced = run_tool(shop.dir.path(), SigningShop::build("signed-client.exe", "out.exe", {}));
    EXPECT_EQ(unreplaced.exit_code, 1);
    EXPECT_NE(unreplaced.err.find("already carries a package"), std::string::npos) << unreplaced.err;
    EXPECT_FALSE(std::filesystem::exists(shop.dir / "out.exe"));
}

}  // namespace
}  // namespace tessarwick
