// An editor builds from what it holds in memory and from the entries of a
// client it opened, and may stop a build: the client it writes is the one
// the command line writes from files, and a stopped build leaves nothing.
#include "client/building/client_builder.h"
#include "client/reading/client_contents.h"
#include "icon_fixture.h"
#include "pe/icon_file.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace tessarwick {
namespace {

using test::read_file;
using test::write_bytes;

const std::string kMetadata = "product_name=Rebuilt\r\nversion=2.0\r\nroute.game=1,tcp,700,700,true\r\nunknown=kept";

// A client built by the command line's way: every input a file.
client::ClientSpec files_spec(const test::ScratchDir& dir) {
    write_bytes(dir / "stub.exe", test::launcher_stub());
    write_bytes(dir / "meta.txt", kMetadata);
    write_bytes(dir / "game.ico", test::ico_file({test::bitmap_image(16, 0xFF112233), test::png_image(0)}));
    write_bytes(dir / "shield.exe", test::windows_program(std::string(3001, 'S')));
    write_bytes(dir / "launcher.exe", test::windows_program("-launcher"));
    write_bytes(dir / "empty.dat", "");
    client::ClientSpec spec;
    spec.stub = dir / "stub.exe";
    spec.metadata = dir / "meta.txt";
    spec.icon = dir / "game.ico";
    spec.entries = {{"shield.exe", dir / "shield.exe"}, {"empty.dat", dir / "empty.dat"},
                    {"launcher.exe", dir / "launcher.exe"}};
    spec.output = dir / "first.exe";
    return spec;
}

// A signed client too: its entries lie before the signature, in the file
// it is, which has not changed since it was opened.
TEST(ClientRebuild, AClientBuiltAgainFromItsOwnContentsIsTheSameClient) {
    test::ScratchDir dir;
    const client::ClientSpec first = files_spec(dir);
    client::build_client(first);
    write_bytes(dir / "signed.exe", test::signed_copy(read_file(first.output)));

    for (const std::filesystem::path& opened : {first.output, dir / "signed.exe"}) {
        SCOPED_TRACE(opened.filename().string());
        const client::ClientContents contents = client::read_client_contents(opened);
        EXPECT_EQ(contents.metadata_text, kMetadata);
        ASSERT_EQ(contents.entries.size(), 3u);
        EXPECT_EQ(contents.entries[1].name, "empty.dat");
        ASSERT_TRUE(contents.icon.has_value());
        EXPECT_EQ(pe::encode_icon_file(*contents.icon), read_file(dir / "game.ico"));

        client::ClientSpec again;
        again.stub = first.stub;
        again.metadata_text = contents.metadata_text;
        again.icon_bytes = pe::encode_icon_file(*contents.icon);
        again.entries = contents.entries;
        std::filesystem::create_directories(dir / "again");
        again.output = dir / "again" / "first.exe";  // the client's name is in its version information
        client::build_client(again);
        EXPECT_TRUE(read_file(again.output) == read_file(first.output));
        std::filesystem::remove_all(dir / "again");
    }
}

// Its entries are offsets into the client as it was opened: a client cut
// short, or built again over the same name, no longer holds them there.
TEST(ClientRebuild, AnEntryOfAClientThatChangedSinceItWasOpenedIsRefused) {
    test::ScratchDir dir;
    const client::ClientSpec first = files_spec(dir);
    client::build_client(first);
    const std::string client = read_file(first.output);
    const std::vector<client::EntrySource> entries = client::read_client_contents(first.output).entries;
    const std::filesystem::file_time_type opened = std::filesystem::last_write_time(first.output);
    const std::string shifted = client.substr(0, 64) + client.substr(65) + "x";
    for (const std::string& changed : {client.substr(0, entries[0].slice->offset + 10), shifted}) {
        write_bytes(first.output, changed);
        std::filesystem::last_write_time(first.output, opened + std::chrono::seconds(2));
        client::ClientSpec again = first;
        again.entries = entries;
        again.output = dir / "again.exe";
        try {
            client::build_client(again);
            ADD_FAILURE() << "built from a client that changed";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find("changed since it was opened"), std::string::npos)
                << failure.what();
        }
        EXPECT_FALSE(std::filesystem::exists(again.output));
    }
}

struct Cancelled : std::runtime_error {
    Cancelled() : std::runtime_error("cancelled") {}
};

TEST(ClientRebuild, AProgressReportThatThrowsStopsTheBuildAndLeavesNothing) {
    test::ScratchDir dir;
    client::ClientSpec spec = files_spec(dir);
    write_bytes(spec.output, "the previous client");
    const auto before = std::filesystem::directory_iterator(dir.path());
    std::size_t files = 0;
    for (const auto& entry : before) files += entry.is_regular_file() ? 1 : 0;

    // Like a Cancel button: once pressed, every later report throws too.
    int calls = 0;
    spec.progress = [&](std::uint64_t, std::uint64_t) {
        if (++calls >= 2) throw Cancelled();
    };
    EXPECT_THROW(client::build_client(spec), Cancelled);
    EXPECT_EQ(read_file(spec.output), "the previous client");
    std::size_t after = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) after += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(after, files) << "a temporary file was left behind";
}

}  // namespace
}  // namespace tessarwick
