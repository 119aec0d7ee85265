// The PE checksum of a built client covers the whole file, package too,
// although it is summed piece by piece while the client is written.
#include "client/building/client_builder.h"
#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

using test::read_file;
using test::write_bytes;

// The checksum as it is usually written down: word by word over the whole
// file, carries folded after each word, the field's two words skipped.
std::uint32_t word_by_word_checksum(const std::string& file, std::uint64_t field) {
    EXPECT_EQ(field % 2, 0u) << "the field starts a word in every PE image";
    std::uint32_t sum = 0;
    for (std::uint64_t i = 0; i < file.size(); i += 2) {
        if (i >= field && i < field + 4) continue;
        const std::uint32_t high = i + 1 < file.size() ? static_cast<unsigned char>(file[i + 1]) : 0;
        sum += static_cast<unsigned char>(file[i]) | high << 8;
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    return sum + static_cast<std::uint32_t>(file.size());
}

std::uint64_t checksum_field(const std::string& file) {
    return pe::parse_pe_image(file).optional_header + pe::kOptCheckSum;
}

// A small client whose programs add up to an odd length, so the build pads
// the package before the trailer.
std::string small_client(const test::ScratchDir& dir) {
    write_bytes(dir / "stub.exe", test::launcher_stub());
    write_bytes(dir / "meta.txt", "product_name=Checked\nversion=2.0\n");
    write_bytes(dir / "shield.exe", test::windows_program(std::string(1001, '\xFF')));
    write_bytes(dir / "launcher.exe", test::windows_program("-launcher"));
    client::ClientSpec spec;
    spec.stub = dir / "stub.exe";
    spec.metadata = dir / "meta.txt";
    spec.entries = {{"shield.exe", dir / "shield.exe"}, {"launcher.exe", dir / "launcher.exe"}};
    spec.output = dir / "client.exe";
    client::build_client(spec);
    return read_file(spec.output);
}

TEST(ClientChecksum, TheWrittenFieldIsTheChecksumOfTheWholeClient) {
    test::ScratchDir dir;
    const std::string client = small_client(dir);
    ASSERT_EQ(client.size() % 8, 0u);
    const std::uint64_t field = checksum_field(client);
    EXPECT_EQ(pe::load_u32(client, field), word_by_word_checksum(client, field));
    const std::uint64_t image_end = pe::parse_pe_image(client).image_end;
    EXPECT_NE(pe::load_u32(client, field), pe::pe_checksum(client.substr(0, image_end), field))
        << "still the checksum of the stamped stub alone";
}

TEST(ClientChecksum, AnySplitIntoPiecesGivesTheSameSum) {
    test::ScratchDir dir;
    const std::string client = small_client(dir);
    const std::uint64_t field = checksum_field(client);
    const std::uint32_t expected = word_by_word_checksum(client, field);
    for (const std::size_t piece : {1, 2, 3, 7, 4096}) {
        SCOPED_TRACE(piece);
        pe::PeChecksum checksum{field};
        for (std::size_t at = 0; at < client.size(); at += piece) checksum.add(std::string_view(client).substr(at, piece));
        EXPECT_EQ(checksum.value(), expected);
    }
    // Pieces ending inside the field and in the middle of a word.
    pe::PeChecksum checksum{field};
    for (const std::uint64_t cut : {std::uint64_t{0}, field + 1, field + 3, field + 6, std::uint64_t{client.size()}}) {
        checksum.add(std::string_view(client).substr(checksum.length, cut - checksum.length));
    }
    EXPECT_EQ(checksum.value(), expected);
}

// The sum is taken 8 bytes at a time, with the carries out of 64 bits
// counted: bytes of all ones carry on nearly every word; pieces that start
// at odd offsets or end inside the field take the other paths.
TEST(ClientChecksum, SumsAsTheWordByWordFormOnEveryKindOfBytes) {
    std::string noise(70001, '\0');
    std::uint32_t state = 7;
    for (char& byte : noise) byte = static_cast<char>((state = state * 1103515245u + 12345u) >> 23);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"all ones", std::string(70001, '\xFF')},
        {"all zeros", std::string(4099, '\0')},
        {"noise", noise},
        {"one word of all ones", std::string("\xFF\xFF", 2)},
        {"short", std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        for (const std::uint64_t field : {std::uint64_t{0}, std::uint64_t{6}, std::uint64_t{8}, std::uint64_t{4096}}) {
            for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{13}, std::size_t{1} << 20}) {
                SCOPED_TRACE(std::string(c.name) + ", field at " + std::to_string(field) + ", pieces of " +
                             std::to_string(piece));
                pe::PeChecksum checksum{field};
                for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                    checksum.add(std::string_view(c.bytes).substr(at, piece));
                }
                EXPECT_EQ(checksum.value(), word_by_word_checksum(c.bytes, field));
            }
        }
    }
}

}  // namespace
}  // namespace tessarwick
