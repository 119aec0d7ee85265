/*
 * Checks the client configuration text at several levels: split_route_fields cuts a route value at
 * its commas, append_route_sections turns routes into sections, and render_runtime_config and
 * write_runtime_config give the whole text and the file. Expected text comes from fixtures or is
 * spelled out here. The tests that write do so in a scratch directory of their own.
 */
#include "config/route_sections.h"
#include "config/runtime_config.h"

#include "test_files.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::fixture;
using test::read_file;

TEST(RuntimeConfig, EmptyMetadataGivesThe466ByteFile) {
    const std::string text = render_runtime_config({});
    EXPECT_EQ(text, read_file(fixture("default_client.ini")));
    // The fixed size also guards the fixture: a file changed together with the renderer would
    // still match it, but not this number.
    EXPECT_EQ(text.size(), 466u);
}

TEST(RuntimeConfig, WorkedRouteExample) {
    const Metadata metadata = parse_metadata(read_file(fixture("route_example.metadata")));
    EXPECT_EQ(render_runtime_config(metadata), read_file(fixture("route_example.ini")));
}

TEST(RuntimeConfig, ValuesAreCopiedByteForByte) {
    const Metadata metadata = parse_metadata(
        "version=\r\n"
        "native_mode=YES\r\n"
        "shield_wait_ms=0500\n"
        "launcher_args= -a=1 [x]; \"q\" \xE5\x90\xAF \r\r\n"
        "output_dir=C:\\elsewhere\n"
        "nodes=\n"
        "unknown_key=1\n"
        "Route.game=1,tcp,700,700,true\n");
    const std::string text = render_runtime_config(metadata);
    // Each needle starts and ends with a newline, so it must match a whole line. One carriage
    // return before the line feed is dropped and a second stays, as launcher_args shows;
    // output_dir is a dot although the metadata names another folder.
    for (const char* line : {"\nversion=\n", "\nnative_mode=YES\n", "\nshield_wait_ms=0500\n",
                             "\nlauncher_args= -a=1 [x]; \"q\" \xE5\x90\xAF \r\n", "\noutput_dir=.\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos);
    }
    EXPECT_EQ(text.substr(text.size() - 8), "\nnodes=\n");  // no route section: Route. is not route.
    EXPECT_EQ(text.find("unknown_key"), std::string::npos);
    EXPECT_EQ(text.find("elsewhere"), std::string::npos);
}

// A value needs exactly five fields; their content is neither trimmed nor checked, so quic and an
// empty port pass. One trailing comma still leaves five, but two make a sixth, empty field and the
// route is left out, header included.
TEST(RouteSections, FieldCountingDecidesWhatIsWritten) {
    const struct {
        const char* value;
        const char* section;  // nullptr: left out
    } cases[] = {
        {"1,tcp,700,700,true", "service_id=1\nprotocol=tcp\nnode_port=700\nserver_port=700\nenabled=true\n"},
        {"1,tcp,700,700,true,", "service_id=1\nprotocol=tcp\nnode_port=700\nserver_port=700\nenabled=true\n"},
        {"1,tcp,700,700,true,,", nullptr},
        {",tcp,700,700,true", "service_id=\nprotocol=tcp\nnode_port=700\nserver_port=700\nenabled=true\n"},
        {"1,,700,700,true", "service_id=1\nprotocol=\nnode_port=700\nserver_port=700\nenabled=true\n"},
        {"1, tcp, 700, 700, true", "service_id=1\nprotocol= tcp\nnode_port= 700\nserver_port= 700\nenabled= true\n"},
        {"x,quic,port,,maybe", "service_id=x\nprotocol=quic\nnode_port=port\nserver_port=\nenabled=maybe\n"},
        {"1,tcp,700,700", nullptr},
        {"1,tcp,700,700,true,extra", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Metadata metadata{{"route.g", c.value}};
        std::string out;
        append_route_sections(out, metadata);
        EXPECT_EQ(out, c.section ? std::string("\n[route:g]\n") + c.section : std::string());
    }
}

// Byte order puts B (0x42) before a (0x61), and alpha before alpha2 as its prefix. An empty name
// and the upper-case ROUTE. give no section.
TEST(RouteSections, NamesAreKeptAndOrderedByBytes) {
    const Metadata metadata = parse_metadata(
        "route.alpha2=1,t,1,1,1\nroute.Beta=1,t,1,1,1\nroute.alpha=1,t,1,1,1\n"
        "route.eu.game=1,t,1,1,1\nroute.x]=1,t,1,1,1\nroute.=1,t,1,1,1\nROUTE.y=1,t,1,1,1\n");
    std::string out;
    append_route_sections(out, metadata);
    std::string headers;
    for (std::size_t at = out.find("\n[route:"); at != std::string::npos; at = out.find("\n[route:", at + 1)) {
        // The length counts from at, one before the start, so the closing newline is copied too:
        // with at 0, [route:Beta] ends before index 13 and 13 characters are taken.
        headers += out.substr(at + 1, out.find('\n', at + 1) - at);
    }
    EXPECT_EQ(headers, "[route:Beta]\n[route:alpha]\n[route:alpha2]\n[route:eu.game]\n[route:x]]\n");
}

// A comma ends a field rather than separating two, so empty text has no field.
TEST(SplitRouteFields, TrailingCommaOnlyEndsTheLastField) {
    EXPECT_EQ(split_route_fields("a,b,"), (std::vector<std::string_view>{"a", "b"}));
    EXPECT_EQ(split_route_fields(",,"), (std::vector<std::string_view>{"", ""}));
    EXPECT_TRUE(split_route_fields("").empty());
}

TEST(WriteRuntimeConfig, ReplacesAnEarlierFileAndWritesNoCarriageReturns) {
    test::ScratchDir dir;
    // The old content is longer than the new text: without truncation, # bytes would remain after
    // it.
    test::write_bytes(dir / "client.generated.ini", std::string(2000, '#'));
    write_runtime_config(dir.path(), parse_metadata("product_name=A\r\nversion=2\r\n"));
    const std::string text = read_file(dir / "client.generated.ini");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_EQ(text.find('#'), std::string::npos);
    EXPECT_NE(text.find("\nproduct_name=A\nversion=2\n"), std::string::npos);
}

TEST(WriteRuntimeConfig, FailuresToOpenOrToWriteAreReported) {
    test::ScratchDir dir;
    const auto expect_failure = [](const std::filesystem::path& root) {
        try {
            write_runtime_config(root, {});
            ADD_FAILURE() << "no error for " << root;
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "无法写入运行时客户端配置");
        }
    };
    expect_failure(dir / "missing");

    // A directory already holds the file's name, so opening it for writing fails.
    std::filesystem::create_directories(dir / "blocked" / "client.generated.ini");
    expect_failure(dir / "blocked");

    // A full device accepts the open and fails the write.
    std::filesystem::create_directories(dir / "full");
    // The function takes only a folder, so the device has to be linked under the fixed file name.
    std::filesystem::create_symlink("/dev/full", dir / "full" / "client.generated.ini");
    expect_failure(dir / "full");
}

}  // namespace
}  // namespace tessarwick
