// A signed file is read as the file it was before it was signed; every
// other file is read whole.
#include "package/signed_file.h"

#include "package/package_reader.h"
#include "package_image.h"
#include "synthetic_pe.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessarwick {
namespace {

using test::PackageImage;

constexpr std::size_t kSecurityDirectory = test::kOptionalHeader + 112 + 8 * 4;

// A client of the synthetic stub whose size leaves `remainder` bytes over a
// multiple of 8, with a trailer that ends in zero bytes (reserved is 0).
std::string client_of_remainder(std::size_t remainder) {
    PackageImage image;
    image.stub = test::launcher_stub();
    image.metadata = "a=1";
    image.entries = {{"shield.exe", "MZ-shield"}};
    while (image.build().size() % 8 != remainder) image.metadata += 'x';
    return image.build();
}

std::string with_u32(std::string file, std::size_t offset, std::uint32_t value) {
    pe::store_le(file, offset, value, 4);
    return file;
}

// `content` followed at once by a table of `size` bytes that the security
// directory names, whatever the alignment.
std::string table_after(const std::string& content, std::uint32_t size = 16) {
    std::string file = with_u32(content, kSecurityDirectory, static_cast<std::uint32_t>(content.size()));
    file = with_u32(file, kSecurityDirectory + 4, size);
    return file + std::string(size, '\x30');
}

// Signing changes the headers too (the directory, the checksum): a view is
// a length of the signed file.
TEST(WithoutSignature, LeavesTheBytesBeforeTheTableLessTheSigningPadding) {
    constexpr std::size_t kWhole = std::string::npos;
    const std::string stub = test::launcher_stub();
    const std::string client = client_of_remainder(0);
    const std::string signed_client = test::signed_copy(client);
    std::string odd_reserved = client;
    odd_reserved.replace(client.size() - 4, 4, "\xFF\xFF\xFF\xFF");
    const struct {
        const char* name;
        std::string file;
        std::size_t length;  // of the view
    } cases[] = {
        {"unsigned client", client, kWhole},
        {"signed client", signed_client, client.size()},
        {"signed client whose trailer ends in bytes that are not zero", test::signed_copy(odd_reserved), client.size()},
        {"signed bare stub", test::signed_copy(stub), stub.size()},
        // No padding leaves a trailer: nothing is taken for padding.
        {"signed stub of odd length", test::signed_copy(stub + "odd"), stub.size() + 8},
        {"zeros before a table at an odd offset", table_after(client + std::string(2, '\0')), client.size() + 2},
        {"eight zeros before the table", table_after(client + std::string(8, '\0')), client.size() + 8},
        {"bytes that are not zero before the table", table_after(client_of_remainder(5) + "xyz"),
         client_of_remainder(5).size() + 3},
        // Taken as it says, like any other table: the reader then finds no package.
        {"table that is the whole file",
         with_u32(with_u32(signed_client, kSecurityDirectory, 0), kSecurityDirectory + 4,
                  static_cast<std::uint32_t>(signed_client.size())),
         0},
        {"bytes after the table", signed_client + "x", kWhole},
        {"table not reaching the end", with_u32(signed_client, kSecurityDirectory + 4, 0x5F8), kWhole},
        {"table beyond the end", with_u32(signed_client, kSecurityDirectory, 0xFFFFFFF0), kWhole},
        {"table shorter than a certificate header", table_after(client, 4), kWhole},
        {"no directory for the table", with_u32(signed_client, test::kOptionalHeader + 108, 4), kWhole},
        {"optional header too short for the table", with_u32(signed_client, test::kFileHeader + 16, 0x22008F), kWhole},
        {"32-bit image", with_u32(signed_client, test::kOptionalHeader, 0x10B), kWhole},
        {"no PE signature", with_u32(signed_client, test::kPeOffset, 0), kWhole},
        {"PE header beyond the file", with_u32(signed_client, 0x3C, 0xFFFFFFFF), kWhole},
        {"no MZ", "ZM" + signed_client.substr(2), kWhole},
        {"no image at all", PackageImage{}.build(), kWhole},
        {"empty", "", kWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view view = without_signature(c.file);
        EXPECT_EQ(view.data(), c.file.data());
        EXPECT_EQ(view.size(), c.length == kWhole ? c.file.size() : c.length);
    }
}

TEST(WithoutSignature, FindsTheTrailerWhateverThePaddingAndItsZeros) {
    for (std::size_t remainder = 0; remainder < 8; ++remainder) {
        SCOPED_TRACE(remainder);
        const std::string client = client_of_remainder(remainder);
        const std::string signed_client = test::signed_copy(client);
        EXPECT_EQ(signed_client.size(), client.size() + (8 - remainder) % 8 + 0x600);
        EXPECT_EQ(without_signature(signed_client).size(), client.size());
        const std::optional<CertificateTable> table = find_certificate_table(signed_client);
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->offset + table->size, signed_client.size());
        EXPECT_EQ(table->size, 0x600u);
        EXPECT_TRUE(could_precede_signing(signed_client, *table, client.size()));
        EXPECT_FALSE(could_precede_signing(signed_client, *table, table->offset - 8));
        EXPECT_FALSE(could_precede_signing(signed_client, *table, table->offset + 1));
    }
}

// The reader gets the unsigned file as if it were the whole file: the
// bounds end where the table begins, and every message is the same.
TEST(WithoutSignature, TheReaderSeesTheUnsignedFileAsTheWholeFile) {
    const auto signed_client = [](const std::function<void(PackageImage&)>& change) {
        PackageImage image;
        image.stub = test::launcher_stub();
        image.metadata = "a=1";
        change(image);
        return test::signed_copy(image.build());
    };
    const struct {
        const char* name;
        std::string file;
        const char* error;
    } cases[] = {
        {"signed bare stub", test::signed_copy(test::launcher_stub()), "不是 Tessarwick 生成的客户端"},
        {"trailer version 2", signed_client([](auto& p) { p.trailer_version = 2; }), "不支持的 payload 版本"},
        {"package length counting the table",
         signed_client([](auto& p) { p.package_length = p.body().size() + 0x600; }), "payload 边界校验失败"},
        {"metadata reaching into the table", signed_client([](auto& p) { p.metadata_length = 3 + 40; }),
         "payload 元数据长度错误"},
        {"entry data reaching into the table", signed_client([](auto& p) {
             p.file_count = 1;
             p.after_entries = client::encode_entry_head("a.exe", 100);
         }),
         "payload 文件项错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string_view image = without_signature(c.file);
        try {
            const OpenedPackage package = open_package(image);
            std::uint64_t position = package.first_entry;
            for (std::uint32_t i = 0; i < package.file_count; ++i) read_next_entry(image, position);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), c.error);
        }
    }
}

}  // namespace
}  // namespace tessarwick
