/*
 * Checks when a certificate table counts as a signature that follows the PE image, and what
 * remains once it is cut off. The inputs are built in memory from the launcher stub, then signed,
 * lengthened or given altered fields.
 */
#include "pe/certificate_table.h"

#include "pe/pe_checksum.h"
#include "pe/pe_image.h"
#include "synthetic_pe.h"

#include <gtest/gtest.h>

namespace tessarwick::pe {
namespace {

using namespace test;

// In a PE32+ optional header the data directories start at byte 112, 8 bytes each; the certificate
// table is entry 4.
constexpr std::uint64_t kDirectory = kOptionalHeader + 112 + 8 * 4;

std::string with_directory(std::string file, std::uint64_t offset, std::uint64_t size) {
    store_le(file, kDirectory, offset, 4);
    store_le(file, kDirectory + 4, size, 4);
    return file;
}

// Where the launcher finds a table, an edit drops it only when that loses
// nothing of the image.
TEST(ImageSignature, IsDroppedOnlyWhereItLiesAfterTheImage) {
    const std::string stub = launcher_stub();
    const std::string signed_stub = signed_copy(stub);
    // Thirteen extra bytes leave the end unaligned, so the table is expected at the next multiple
    // of 8.
    const std::string client = stub + std::string(13, 'p');
    const std::string signed_client = signed_copy(client);
    const std::uint64_t client_table = align_up(client.size(), 8);
    std::string long_first = signed_stub;
    // The table starts right at the stub's end, so this overwrites the first certificate's own
    // length, not the directory's size.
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
        {"first certificate longer than the table", long_first, std::nullopt},
        {"not a PE image", "MZ" + std::string(200, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CertificateTable> table = find_image_signature(c.file);
        ASSERT_EQ(table.has_value(), c.offset.has_value());
        if (!table) continue;
        EXPECT_EQ(table->offset, *c.offset);
        // A signature has to reach the end of the file exactly.
        EXPECT_EQ(table->offset + table->size, c.file.size());
    }
}

TEST(ImageSignature, ClearingTheDirectoryLeavesAConsistentUnsignedImage) {
    const std::string stub = launcher_stub();
    // The table is cut off here, but the directory still points to it.
    std::string image = signed_copy(stub).substr(0, stub.size());
    clear_certificate_directory(image);
    // Only the checksum may differ from the stub, so its four bytes come from the image itself and
    // are checked separately below.
    EXPECT_EQ(image, stub.substr(0, kOptionalHeader + 64) + image.substr(kOptionalHeader + 64, 4) +
                         stub.substr(kOptionalHeader + 68));
    EXPECT_EQ(data_directory(parse_pe_image(image), kDirSecurity).size, 0u);
    EXPECT_EQ(load_u32(image, kOptionalHeader + 64), pe_checksum(image, kOptionalHeader + 64));
    EXPECT_FALSE(find_certificate_table(image).has_value());
}

}  // namespace
}  // namespace tessarwick::pe
