/*
 * Reads package images built in memory and pins which layouts are accepted, which message each
 * refusal gives and what the smallest package looks like byte by byte. An image is a stub, then a
 * header, metadata and entries, and last a trailer that holds the offset and length of the
 * package. open_package must come first, as it yields the position of the first entry;
 * read_next_entry then moves that position on. Most cases start from a valid image and change
 * single fields, so that one check at a time is reached.
 */
#include "package/package_reader.h"

#include "package/container_format.h"

#include "package_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

namespace tessarwick {
namespace {

using test::PackageImage;
using test::with;
using test::RawEntry;

// Keeps what was read before a failure, so entries may be filled even when error is set.
struct ReadOutcome {
    std::string error;  // empty when the whole package was read
    std::string metadata;
    std::vector<RawEntry> entries;
};

// Turns the reader's exceptions into text, so that accepted and refused images can go through the
// same tables.
ReadOutcome read_all(const std::string& image) {
    ReadOutcome outcome;
    try {
        const OpenedPackage package = open_package(image);
        outcome.metadata = package.metadata_text;
        std::uint64_t position = package.first_entry;
        // The count alone decides how many entries are read, so bytes left between the last entry
        // and the trailer are never looked at. Each call starts where the one before left
        // position, which is why entries can only be read in order.
        for (std::uint32_t i = 0; i < package.file_count; ++i) {
            const PackageEntry entry = read_next_entry(image, position);
            outcome.entries.push_back({entry.name, std::string(entry.data)});
        }
    } catch (const std::runtime_error& failure) {
        outcome.error = failure.what();
    }
    return outcome;
}

TEST(PackageReader, EachCheckHasItsMessage) {
    // Offsets in the trailer count from the start of the file, so the package begins where the
    // stub ends.
    const std::uint64_t stub = PackageImage{}.stub.size();
    const struct {
        const char* name;
        std::string image;
        const char* error;
    } cases[] = {
        {"empty file", "", "启动器 payload 不存在"},
        {"31 bytes", std::string(31, 'x'), "启动器 payload 不存在"},
        {"bare stub", std::string(4096, 'M'), "不是 Tessarwick 生成的客户端"},
        {"footer magic without its zero byte", with([](auto& p) { p.footer_magic = "TWPKF01X"; }).build(),
         "不是 Tessarwick 生成的客户端"},
        {"trailer version 2", with([](auto& p) { p.trailer_version = 2; }).build(), "不支持的 payload 版本"},
        {"header version 0", with([](auto& p) { p.header_version = 0; }).build(), "不支持的 payload 版本"},
        {"length one short of the trailer", with([](auto& p) { p.package_length = p.body().size() - 1; }).build(),
         "payload 边界校验失败"},
        {"offset one past the header", with([&](auto& p) { p.package_offset = stub + 1; }).build(),
         "payload 边界校验失败"},
        {"offset beyond the file, sum wrapping onto the trailer", with([&](auto& p) {
                                                                      // This is 2^64 - 5. Adding the length, stub + body +
                                                                      // 5, wraps round to stub + body, exactly where the
                                                                      // trailer starts, so a check of the sum alone would
                                                                      // accept it.
                                                                      p.package_offset = ~std::uint64_t{0} - 4;
                                                                      p.package_length = stub + p.body().size() + 5;
                                                                  }).build(),
         "payload 边界校验失败"},
        {"header magic wrong", with([](auto& p) {
                                   p.header_magic = "TWPKG02";
                                   // The magic is 8 bytes with a zero at the end, which assigning
                                   // the literal leaves out. Adding it makes the digit the only
                                   // difference from a valid header.
                                   p.header_magic += '\0';
                               }).build(),
         "payload 边界校验失败"},
        {"empty body: trailer read as header", with([&](auto& p) {
                                                   // Offset plus length still meets the start of the
                                                   // trailer, but the bytes found there begin with the
                                                   // trailer's magic, TWPKF01, and not with the
                                                   // header's, TWPKG01.
                                                   p.package_offset = stub + p.body().size();
                                                   p.package_length = 0;
                                               }).build(),
         "payload 边界校验失败"},
        {"metadata runs past the end of the file", with([](auto& p) { p.metadata_length = ~std::uint64_t{0}; }).build(),
         "payload 元数据长度错误"},
        {"name runs past the end of the file", with([](auto& p) {
                                                   p.entries.clear();
                                                   p.file_count = 1;
                                                   p.after_entries = client::encode_entry_head("", 0);
                                                   // The first byte of an entry head is the low byte of
                                                   // the name length. It now claims 127 bytes, while
                                                   // only the 32 bytes of the trailer follow the head.
                                                   p.after_entries[0] = '\x7F';
                                               }).build(),
         "payload 文件名长度错误"},
        {"data runs past the end of the file", with([](auto& p) {
                                                   p.entries.clear();
                                                   p.file_count = 1;
                                                   // The head promises 1000 bytes of data, but after
                                                   // the name only the 32 bytes of the trailer are
                                                   // left.
                                                   p.after_entries = client::encode_entry_head("a.exe", 1000);
                                               }).build(),
         "payload 文件项错误"},
        {"entry cut off inside its fixed fields", with([](auto& p) {
                                                      // The metadata reaches into the trailer, so the only entry starts
                                                      // six bytes before the end of the file.
                                                      p.entries.clear();
                                                      p.file_count = 1;
                                                      // The metadata starts 24 bytes after the stub,
                                                      // behind the header. The built file is stub + 24 + 3
                                                      // + 32 bytes, so the length comes to 29: the 3 bytes
                                                      // of a=1 and 26 of the trailer, which leaves 6.
                                                      p.metadata_length = p.build().size() - 6 - (p.stub.size() + 24);
                                                  }).build(),
         "payload 结构损坏"},
        {"entry named with a traversal", with([](auto& p) {
                                             p.entries = {{"../evil.exe", "x"}};
                                         }).build(),
         "payload 文件项错误"},
        {"second entry bad, first read", with([](auto& p) {
                                             // The entry for shield.exe stays in front, so the bad
                                             // name is met only on the second read: opening a
                                             // package does not vouch for its entry names.
                                             p.entries.push_back({"C:evil.exe", "x"});
                                         }).build(),
         "payload 文件项错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(read_all(c.image).error, c.error);
    }
}

// The last bytes of the built image: the trailer.
std::string trailer_of(const PackageImage& image) {
    const std::string built = image.build();
    // The trailer has a fixed size and ends the file, so it can be cut off from the back whatever
    // comes before it.
    return built.substr(built.size() - kTrailerSize);
}

TEST(PackageReader, AcceptsWhatTheLayoutAllows) {
    // A length that reaches exactly to the end of the file fits: the
    // trailer's bytes are then read as the metadata, an entry's name (which
    // the name rule lets through) or its data.
    const PackageImage metadata_to_the_end = with([](auto& p) {
        p.entries.clear();
        // The 3 bytes of a=1 plus the 32 of the trailer make 35, the largest length that fits; one
        // more would run past the end of the file.
        p.metadata_length = p.metadata.size() + kTrailerSize;
    });
    const PackageImage name_to_the_end = with([](auto& p) {
        p.entries.clear();
        p.file_count = 1;
        p.after_entries = client::encode_entry_head("", 0);
        // Raises the name length from 0 to 32 through its low byte; the other length bytes stay
        // zero. No name was written after the head, so the trailer's bytes take its place.
        p.after_entries[0] = static_cast<char>(kTrailerSize);
    });
    const PackageImage data_to_the_end = with([](auto& p) {
        p.entries.clear();
        p.file_count = 1;
        // Announces 32 bytes of data but adds none, so the data starts right at the trailer.
        p.after_entries = client::encode_entry_head("a.exe", kTrailerSize);
    });
    const struct {
        const char* name;
        PackageImage image;
        std::string metadata;
        std::vector<RawEntry> entries;
    } cases[] = {
        {"entries in table order", with([](auto& p) { p.entries.push_back({"launcher.exe", "MZ-launcher"}); }), "a=1",
         {{"shield.exe", "MZ-shield"}, {"launcher.exe", "MZ-launcher"}}},
        {"no files, no metadata", with([](auto& p) { p.entries.clear(); p.metadata.clear(); }), "", {}},
        {"metadata with every byte value", with([](auto& p) { p.metadata = std::string("\0\r\n\xFF=", 5); }),
         std::string("\0\r\n\xFF=", 5), {{"shield.exe", "MZ-shield"}}},
        {"empty entry data", with([](auto& p) { p.entries = {{"empty.dat", ""}}; }), "a=1", {{"empty.dat", ""}}},
        {"extra bytes before the trailer", with([](auto& p) { p.after_entries = "padding"; }), "a=1",
         {{"shield.exe", "MZ-shield"}}},
        {"reserved field ignored", with([](auto& p) { p.reserved = 0xDEADBEEF; }), "a=1",
         {{"shield.exe", "MZ-shield"}}},
        {"fewer entries counted than stored", with([](auto& p) { p.entries.push_back({"x", "y"}); p.file_count = 1; }),
         "a=1", {{"shield.exe", "MZ-shield"}}},
        {"metadata running exactly to the end of the file, no entries", metadata_to_the_end,
         "a=1" + trailer_of(metadata_to_the_end), {}},
        {"name running exactly to the end of the file, no data", name_to_the_end, "a=1",
         {{trailer_of(name_to_the_end), ""}}},
        {"data running exactly to the end of the file", data_to_the_end, "a=1",
         {{"a.exe", trailer_of(data_to_the_end)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome outcome = read_all(c.image.build());
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(outcome.metadata, c.metadata);
        // The loop below indexes both lists by the expected size, so a difference in length has to
        // end the test first.
        ASSERT_EQ(outcome.entries.size(), c.entries.size());
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            EXPECT_EQ(outcome.entries[i].name, c.entries[i].name);
            EXPECT_EQ(outcome.entries[i].data, c.entries[i].data);
        }
    }
}

TEST(PackageReader, SmallestUsefulPackageHasTheDocumentedBytes) {
    const std::string stub(100, 'S');
    std::string expected = stub;
    // Lengths are given for these literals because they contain zero bytes, at which a plain
    // literal would end. Numbers are stored with the low byte first, so the version 1 is \1\0\0\0.
    expected += std::string("TWPKG01\0", 8) + std::string("\1\0\0\0", 4) + std::string(4, '\0');
    expected += std::string("\3\0\0\0\0\0\0\0", 8) + "a=1";
    expected += std::string("TWPKF01\0", 8) + std::string("\1\0\0\0", 4);
    // The letter d is byte 100, the offset of the header behind the stub. \x1B is 27, the package
    // length: 24 bytes of header and 3 of metadata, without the trailer.
    expected += std::string("d\0\0\0\0\0\0\0", 8) + std::string("\x1B\0\0\0\0\0\0\0", 8) + std::string(4, '\0');

    PackageImage image;
    image.stub = stub;
    image.metadata = "a=1";
    EXPECT_EQ(image.build(), expected);
    // 59 is 24 for the header, 3 for a=1 and 32 for the trailer.
    EXPECT_EQ(expected.size(), 100u + 59u);

    // Reading the handwritten bytes, not the built ones, ties the reader itself to the layout and
    // not just the test's image builder.
    const ReadOutcome outcome = read_all(expected);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.metadata, "a=1");
    EXPECT_TRUE(outcome.entries.empty());
}

TEST(PackageReader, ShortReadsThrowAndKeepThePosition) {
    const std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9);
    std::uint64_t position = 1;
    // Starting at index 1, the eight bytes 02 to 09 are read with the low byte first, so 09
    // becomes the highest. The read ends at 9, the size of the input, which is still allowed.
    EXPECT_EQ(read_u64(bytes, position), 0x0908070605040302u);
    EXPECT_EQ(position, 9u);

    // Only 3 bytes remain from index 6 and a 32-bit read needs 4. The position must not move on
    // failure; from index 5 the same read just fits.
    position = 6;
    EXPECT_THROW(read_u32(bytes, position), std::runtime_error);
    EXPECT_EQ(position, 6u);
    EXPECT_EQ(read_u32(bytes, position = 5), 0x09080706u);

    // This is 2^64 - 2: adding 4 or 8 would wrap to 2 or 6, both within the 9 bytes.
    position = ~std::uint64_t{0} - 1;  // must not wrap into a "fitting" read
    EXPECT_THROW(read_u32(bytes, position), std::runtime_error);
    EXPECT_THROW(read_u64(bytes, position), std::runtime_error);
}

TEST(PackageReader, MalformedUtf8NameGivesTheConversionError) {
    const std::string image = with([](auto& p) { p.entries = {{"bad\xC0\xAF.exe", "x"}}; }).build();
    // Stands outside the try on purpose: opening must succeed, because a name is converted only
    // when its entry is read.
    const OpenedPackage package = open_package(image);
    std::uint64_t position = package.first_entry;
    try {
        read_next_entry(image, position);
        FAIL() << "no error";
    } catch (const std::filesystem::filesystem_error& failure) {
        // The type and the text are those of the standard library's path conversion, not one of
        // the reader's own messages, so the text looked for here depends on the library in use.
        EXPECT_NE(std::string(failure.what()).find("Cannot convert character sequence"), std::string::npos);
    }
}

}  // namespace
}  // namespace tessarwick
