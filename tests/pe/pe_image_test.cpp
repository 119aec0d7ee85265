/*
 * Exercises the PE header reader, the stricter layout check for launchers, the address-to-offset
 * lookup and the checksum. Most tests start from one small well-formed image, overwrite a few
 * header bytes and compare the complete error text, so each case shows which check refused it.
 * parse_pe_image comes first throughout: refuse_unloadable_layout and file_offset_of work on the
 * PeImage it returns. The last tests turn to real Windows programs and are skipped, or leave those
 * programs out, when there is no Windows build.
 */
#include "pe/pe_image.h"

#include "pe/pe_checksum.h"
#include "platform/sha256.h"
#include "stub_file.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace tessarwick::pe {
namespace {

using namespace test;

// The common starting point has three sections: the first at 0x1000, .rsrc at 0x2000 and .reloc at
// 0x3000. Tests index the sections and compute header offsets by this order, so changing the
// layout breaks their numbers.
std::string good_image() {
    return SyntheticPe::with_resources({}, true).build();
}

std::string changed(const std::function<void(std::string&)>& change) {
    std::string bytes = good_image();
    change(bytes);
    return bytes;
}

// Overwrites width bytes at a file offset with the value, little-endian, and leaves the rest of
// the good image alone. Nothing else is adjusted to match, so a case fails on the named field only
// if that check is reached first.
std::string with_field(std::size_t at, std::uint64_t value, unsigned width) {
    return changed([&](std::string& bytes) { store_le(bytes, at, value, width); });
}

TEST(PeImage, ReadsTheLayoutOfAWellFormedImage) {
    const std::string bytes = good_image();
    const PeImage image = parse_pe_image(bytes);
    EXPECT_EQ(image.optional_header, kOptionalHeader);
    EXPECT_EQ(image.section_table, kSectionTable);
    EXPECT_EQ(image.directories.size(), 16u);
    ASSERT_EQ(image.sections.size(), 3u);
    EXPECT_EQ(image.sections[1].name, ".rsrc");
    EXPECT_EQ(image.sections[1].virtual_address, 0x2000u);
    EXPECT_EQ(data_directory(image, kDirResources).address, 0x2000u);
    EXPECT_EQ(image.image_end, bytes.size());
    EXPECT_EQ(file_offset_of(image, 0x2000, 16), image.sections[1].raw_pointer);
    // The first section has a virtual size of 0x300, so offset 0x2FF is its last byte: a length of
    // 1 still fits, a length of 2 does not.
    EXPECT_EQ(file_offset_of(image, 0x1000 + 0x2FF, 1), image.sections[0].raw_pointer + 0x2FFu);
    EXPECT_EQ(file_offset_of(image, 0x1000 + 0x2FF, 2), std::nullopt);  // past the section's virtual size
    EXPECT_EQ(file_offset_of(image, 0x800, 1), std::nullopt);            // inside the headers
}

TEST(PeImage, RefusesMalformedHeadersWithTheirReason) {
    const std::size_t text_header = kSectionTable;
    // Several values sit where careless arithmetic would let them through. Adding a header size to
    // offset 0xFFFFFFF0 wraps in 32 bits, and so does a raw pointer of 0xFFFFFF00 plus a section's
    // size. An optional header of 0x78 bytes holds the 112 fixed bytes and a single 8-byte
    // directory, although the image declares 16.
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"too short", good_image().substr(0, 63), "too short for a DOS header (63 bytes)"},
        {"no MZ", with_field(0, 'X', 1), "no MZ signature at the start"},
        {"PE offset beyond the file", with_field(0x3C, 0x10000, 4),
         "the PE header offset 0x10000 lies outside the file"},
        {"PE offset wrapping", with_field(0x3C, 0xFFFFFFF0, 4), "the PE header offset 0xfffffff0 lies outside the file"},
        {"bad PE signature", with_field(kPeOffset + 2, 'X', 1), "no PE signature at offset 0x40"},
        {"optional header past the end", with_field(kFileHeader + 16, 0xFFFF, 2),
         "the optional header runs past the end of the file"},
        {"PE32", with_field(kOptionalHeader, 0x10B, 2),
         "it is a 32-bit (PE32) image; only 64-bit (PE32+) images are supported"},
        {"unknown magic", with_field(kOptionalHeader, 0x107, 2), "unknown optional header magic 0x107"},
        {"optional header too small", with_field(kFileHeader + 16, 0x60, 2), "the optional header is too small for PE32+"},
        {"directories past the optional header", with_field(kFileHeader + 16, 0x78, 2),
         "the data directories run past the optional header"},
        {"file alignment not a power of two", with_field(kOptionalHeader + 36, 0x300, 4),
         "bad section alignment 0x1000 or file alignment 0x300"},
        {"file alignment zero", with_field(kOptionalHeader + 36, 0, 4), "bad section alignment 0x1000 or file alignment 0x0"},
        {"file alignment above section alignment", with_field(kOptionalHeader + 36, 0x2000, 4),
         "bad section alignment 0x1000 or file alignment 0x2000"},
        {"file alignment above 64 KiB", changed([](std::string& bytes) {
             // The section alignment is raised as well, so that 0x20000 is a power of two below it
             // and only the 64 KiB limit is left to refuse the file alignment.
             store_le(bytes, kOptionalHeader + 32, 0x40000, 4);
             store_le(bytes, kOptionalHeader + 36, 0x20000, 4);
         }),
         "bad section alignment 0x40000 or file alignment 0x20000"},
        {"headers past the end", with_field(kOptionalHeader + 60, 0x100000, 4), "the headers run past the end of the file"},
        {"section table past the headers", with_field(kFileHeader + 2, 0xFFFF, 2), "the section table runs past the headers"},
        {"section data past the end", with_field(text_header + kSecRawPointer, 0xFFFFFF00, 4),
         "the data of section \".text\" runs past the end of the file"},
        {"section data size past the end", with_field(text_header + kSecRawSize, 0x7FFFFFFF, 4),
         "the data of section \".text\" runs past the end of the file"},
        {"sections out of order", with_field(text_header + 40 + kSecVirtualAddress, 0x1000, 4),
         "the sections overlap or are out of order"},
        {"sections overlapping", with_field(text_header + 40 + kSecVirtualAddress, 0x1100, 4),
         "the sections overlap or are out of order"},
        {"section name shown escaped", changed([&](std::string& bytes) {
             // The name field is exactly 8 bytes, hence the explicit length that keeps the NULs.
             // The message must show unprintable bytes as \x escapes and drop the trailing NULs,
             // so a file cannot send control sequences to a terminal through an error text.
             bytes.replace(text_header, 8, std::string("\x1b[2J\xff\0\0\0", 8));
             // The name only appears in a message when something is wrong with the section, so the
             // size is broken too.
             store_le(bytes, text_header + kSecRawSize, 0x7FFFFFFF, 4);
         }),
         "the data of section \"\\x1b[2J\\xff\" runs past the end of the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parse_pe_image(c.bytes);
            // A non-fatal failure, so that one accepted image does not keep the remaining cases
            // from running.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string("not a valid PE image: ") + c.reason);
        }
    }
}

// What the loader relies on, beyond what the reader needs: a stub laid out
// otherwise is accepted by the reader but refused as a launcher.
TEST(PeImage, RefusesLayoutsWindowsWillNotLoad) {
    const std::size_t text_header = kSectionTable;
    // The third header in the table, that of .reloc. It is the last section, so its end at 0x3040
    // decides how large SizeOfImage has to be.
    const std::size_t reloc_header = kSectionTable + 2 * kSectionHeaderSize;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"SizeOfImage smaller than the sections", with_field(kOptionalHeader + kOptSizeOfImage, 0x1000, 4),
         "SizeOfImage 0x1000 is smaller than the image, whose headers and sections end at 0x3040; Windows will not "
         "load it"},
        {"SizeOfImage short of the last section's end", with_field(kOptionalHeader + kOptSizeOfImage, 0x303F, 4),
         "SizeOfImage 0x303f is smaller than the image, whose headers and sections end at 0x3040; Windows will not "
         "load it"},
        {"SizeOfImage 0 without sections", changed([](std::string& bytes) {
             // With the section count at 0, only the headers are left to bound the image, so the
             // smallest SizeOfImage comes from SizeOfHeaders, 0x200.
             store_le(bytes, kFileHeader + 2, 0, 2);
             store_le(bytes, kOptionalHeader + kOptSizeOfImage, 0, 4);
         }),
         "SizeOfImage 0x0 is smaller than the image, whose headers and sections end at 0x200; Windows will not load "
         "it"},
        {"headers running into the first section", with_field(text_header + kSecVirtualAddress, 0, 4),
         "the headers (SizeOfHeaders 0x200) run into section \".text\" at 0x0"},
        {"a section between two pages", with_field(reloc_header + kSecVirtualAddress, 0x3100, 4),
         "section \".reloc\" starts at 0x3100, not a multiple of the section alignment 0x1000"},
        {"entry point past the image", with_field(kOptionalHeader + kOptEntryPoint, 0x4000, 4),
         "the entry point 0x4000 lies outside the image (SizeOfImage 0x4000)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsed outside the try block on purpose: an exception here fails the test, which proves
        // that the reader itself accepts the layout and that the refusal comes from the stricter
        // check.
        const PeImage image = parse_pe_image(c.bytes);
        try {
            refuse_unloadable_layout(image);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()), std::string("not a valid PE image: ") + c.reason);
        }
    }
}

TEST(PeImage, TheProgramsOfThisBuildAndOfTheTestsHaveALoadableLayout) {
    // Guards against a layout check that is too strict: the synthetic images other tests rely on
    // must pass it, as must the programs of the build.
    std::vector<std::string> images = {good_image(), SyntheticPe{}.build(), launcher_stub(),
                                       SyntheticPe::with_resources({}, false).build()};
    for (const char* path : {TW_PE_STUB, TW_PE_TOOL, TW_PE_BUILDER}) {
        const std::string program = test::read_file(path);
        // A program that was not built reads as empty and is left out, so the test still runs on
        // the synthetic images alone.
        if (!program.empty()) images.push_back(program);
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        // The trace shows only an index: 0 to 3 are the synthetic images above, higher ones are
        // the programs that were found, in the order of the path list.
        SCOPED_TRACE(i);
        EXPECT_NO_THROW(refuse_unloadable_layout(parse_pe_image(images[i])));
    }
}

// Zero-initialised data: its raw pointer is not checked against the file,
// since there are no bytes to read there, so it must never lead to a read.
TEST(PeImage, ASectionWithoutFileDataHoldsNoBytesNotEvenNone) {
    const std::size_t reloc_header = kSectionTable + 2 * kSectionHeaderSize;
    const std::string bytes = changed([&](std::string& image) {
        store_le(image, reloc_header + kSecRawSize, 0, 4);
        // The pointer lies far beyond the file, and parsing must still succeed because a raw size
        // of 0 means there is nothing to read there.
        store_le(image, reloc_header + kSecRawPointer, 0x7FFFFFF0, 4);
    });
    const PeImage image = parse_pe_image(bytes);
    const std::uint32_t reloc = image.sections[2].virtual_address;
    EXPECT_EQ(file_offset_of(image, reloc, 0), std::nullopt);
    EXPECT_EQ(file_offset_of(image, reloc + 0x10, 0), std::nullopt);
    // The same zero length does get an offset in .rsrc, which has file data, so the refusals above
    // come from the missing data and not from the length.
    EXPECT_EQ(file_offset_of(image, image.sections[1].virtual_address, 0), image.sections[1].raw_pointer);
}

TEST(PeImage, ChecksumFoldsCarriesSkipsItsFieldAndAddsTheLength) {
    // The sum adds little-endian 16-bit words, folds carries back into the low 16 bits and then
    // adds the file length. For "carry folded", 0xFFFF + 2 = 0x10001, which folds to 1 + 1 = 2,
    // plus 4 bytes gives 6. An odd last byte counts as a word with a zero high byte: 1 + 5 = 6,
    // plus 3 gives 9.
    const struct {
        const char* name;
        std::string bytes;
        // Offset of the four-byte checksum field to leave out; 100 lies beyond these short inputs,
        // so nothing is skipped.
        std::uint64_t field;
        std::uint32_t sum;
    } cases[] = {
        {"two words", std::string("\x01\x00\x02\x00", 4), 100, 3 + 4},
        {"carry folded", std::string("\xFF\xFF\x02\x00", 4), 100, 2 + 4},
        {"odd length", std::string("\x01\x00\x05", 3), 100, 6 + 3},
        {"field skipped", std::string("\x01\x00\xAA\xAA\xAA\xAA\x02\x00", 8), 2, 3 + 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pe_checksum(c.bytes, c.field), c.sum);
    }
}

TEST(PeImage, ChecksumMatchesTheLinkersOnTheStub) {
    TW_REQUIRE_STUB(stub);
    const PeImage image = parse_pe_image(stub);
    EXPECT_EQ(pe_checksum(stub, image.optional_header + kOptCheckSum), load_u32(stub, image.optional_header + kOptCheckSum));
    // The image ends where the file does, so the linker's stub carries no bytes after its last
    // section.
    EXPECT_EQ(image.image_end, stub.size());
}

// A link time in the header would make every build of the same sources a
// different file, and the release archives irreproducible; a stamp of 0 is
// what scanners flag. Each Windows program carries one derived from its
// content: the linker's output, given its stamp again, is the same file.
TEST(PeImage, TheWindowsProgramsCarryALinkTimeDerivedFromTheirContent) {
    // Only used to skip the test without a Windows build; the loop reads the stub again along with
    // the other programs.
    TW_REQUIRE_STUB(stub);
    const test::ScratchDir dir;
    for (const char* path : {TW_PE_STUB, TW_PE_TOOL, TW_PE_BUILDER}) {
        SCOPED_TRACE(path);
        const std::string program = test::read_file(path);
        const PeImage image = parse_pe_image(program);
        const std::uint64_t stamp_field = image.file_header + 4;
        const std::uint64_t checksum_field = image.optional_header + kOptCheckSum;
        const std::uint32_t stamp = load_u32(program, stamp_field);
        EXPECT_NE(stamp, 0u);

        std::string linked = program;  // as the linker wrote it
        store_le(linked, stamp_field, 0, 4);
        std::string blank = linked;
        // Both fields are zero in the hashed bytes. The stamp is made from the digest and the
        // checksum covers the stamp, so hashing either one would make the value depend on itself.
        store_le(blank, checksum_field, 0, 4);
        const std::string digest = platform::sha256_hex(blank);
        std::uint32_t expected = 0;  // its first four bytes, little-endian
        // Goes from the fourth byte down to the first, so the first ends up lowest: a digest
        // starting "01020304" gives 0x04030201.
        for (int i = 3; i >= 0; --i) expected = expected << 8 | std::stoul(digest.substr(2 * i, 2), nullptr, 16);
        if (expected == 0) expected = 1;  // never the stamp scanners flag
        EXPECT_EQ(stamp, expected);
        // The checksum has to be computed after the stamp is in place, since the stamp is among
        // the bytes it sums.
        EXPECT_EQ(load_u32(program, checksum_field), pe_checksum(program, checksum_field));

        // Only the stamp is cleared in this copy, while the checksum is still the final one. The
        // script rewrites the file in place and must arrive at the same bytes.
        test::write_bytes(dir / "linked.exe", linked);
        const std::string stamp_again = "python3 " TW_PE_LINK_STAMP " " + (dir / "linked.exe").string();
        ASSERT_EQ(std::system(stamp_again.c_str()), 0);
        // Compared inside EXPECT_TRUE so that a mismatch prints this message and not two whole
        // binaries.
        EXPECT_TRUE(test::read_file(dir / "linked.exe") == program) << "stamped again, the program differs";
    }
}

}  // namespace
}  // namespace tessarwick::pe
