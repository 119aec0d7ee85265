#include "pe/certificate_table.h"

#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "synthetic_pe.h"

#include <gtest/gtest.h>

namespace tessarwick::pe {
namespace {

using namespace test;

constexpr std::uint64_t kDirectory = kOptionalHeader + 112 + 8 * 4;

std::string with_directory(std::string file, std::uint64_t offset, std::uint64_t size) {
    store_le(file, kDirectory, offset, 4);
    store_le(file, kDirectory + 4, size, 4);
    return file;
}

TEST(CertificateTable, IsFoundOnlyWhereSigningPutsIt) {
    const std::string stub = launcher_stub();
    const std::string signed_stub = signed_copy(stub);
    const std::string client = stub + std::string(13, 'p');
    const std::string signed_client = signed_copy(client);
    const std::uint64_t client_table = align_up(client.size(), 8);
    std::string long_first = signed_stub;
    store_le(long_first, stub.size(), 0x10000, 4);
    const struct {
        const char* name;
        std::string file;
        std::optional<std::uint64_t> offset;
    } cases[] = {
        {"unsigned", stub, std::nullopt},
        {"signed stub", signed_stub, stub.size()},
        {"signed client of odd length", signed_client, client_table},
        {"bytes after the table", signed_stub + "x", std::nullopt},
        {"table inside the image", with_directory(stub, 0x200, stub.size() - 0x200), std::nullopt},
        {"table shorter than a certificate header", with_directory(stub + "1234", stub.size(), 4), std::nullopt},
        {"first certificate longer than the table", long_first, std::nullopt},
        {"not a PE image", "MZ" + std::string(200, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CertificateTable> table = find_certificate_table(c.file);
        ASSERT_EQ(table.has_value(), c.offset.has_value());
        if (!table) continue;
        EXPECT_EQ(table->offset, *c.offset);
        EXPECT_EQ(table->offset + table->size, c.file.size());
    }
}

TEST(CertificateTable, LengthsBeforeSigningAllowForTheAlignmentPadding) {
    const std::string stub = launcher_stub() + "overlay!";  // ends in a byte that is not zero, aligned
    const struct {
        const char* name;
        std::string content;
        std::vector<std::uint64_t> lengths;  // beyond the stub's
    } cases[] = {
        {"aligned", "", {0}},
        {"three bytes short of alignment", "12345", {8, 7, 6, 5}},
        {"content ending in zeros", std::string("12\0\0\0", 5), {8, 7, 6, 5, 4, 3, 2}},
        {"seven bytes short", "1", {8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = signed_copy(stub + c.content);
        std::vector<std::uint64_t> expected;
        for (const std::uint64_t length : c.lengths) expected.push_back(stub.size() + length);
        EXPECT_EQ(lengths_before_signing(file, *find_certificate_table(file)), expected);
    }
}

TEST(CertificateTable, ClearingTheDirectoryLeavesAConsistentUnsignedImage) {
    const std::string stub = launcher_stub();
    std::string image = signed_copy(stub).substr(0, stub.size());
    clear_certificate_directory(image);
    EXPECT_EQ(image, stub.substr(0, kOptionalHeader + 64) + image.substr(kOptionalHeader + 64, 4) +
                         stub.substr(kOptionalHeader + 68));
    EXPECT_EQ(data_directory(parse_pe_image(image), kDirSecurity).size, 0u);
    EXPECT_EQ(load_u32(image, kOptionalHeader + 64), pe_checksum(image, kOptionalHeader + 64));
    EXPECT_FALSE(find_certificate_table(image).has_value());
}

}  // namespace
}  // namespace tessarwick::pe
