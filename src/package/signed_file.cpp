/*
** Only the few header fields that locate the security directory are read,
** each inside one bounds check made first, so any bytes at all (a file
** that is no image, or headers that lie) give an answer, never a read
** outside the file.
*/
#include "package/signed_file.h"

#include "package/package_reader.h"

namespace tessarwick {
namespace {

constexpr std::uint64_t kPeOffsetField = 0x3C;
constexpr std::uint64_t kCoffHeaderSize = 24;        // "PE\0\0" and the COFF file header
constexpr std::uint64_t kOptionalSizeField = 20;     // SizeOfOptionalHeader, from the "PE" signature
constexpr std::uint64_t kDirectoryCountField = 108;  // NumberOfRvaAndSizes, in a PE32+ optional header
constexpr std::uint64_t kDirectories = 112;
constexpr std::uint64_t kSecurityDirectory = 4;
constexpr std::uint64_t kCertificateHeaderSize = 8;  // dwLength, wRevision, wCertificateType
constexpr std::uint64_t kTableAlignment = 8;

// The 32-bit field at `offset`, which the caller has placed inside `bytes`.
std::uint32_t u32_at(std::string_view bytes, std::uint64_t offset) {
    return read_u32(bytes, offset);
}

}  // namespace

std::optional<CertificateTable> find_certificate_table(std::string_view file) {
    if (file.size() < kPeOffsetField + 4 || file.substr(0, 2) != "MZ") return std::nullopt;
    const std::uint64_t pe_header = u32_at(file, kPeOffsetField);
    const std::uint64_t optional_header = pe_header + kCoffHeaderSize;
    const std::uint64_t directory = optional_header + kDirectories + 8 * kSecurityDirectory;
    if (directory + 8 > file.size()) return std::nullopt;
    if (file.substr(pe_header, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    if (file.substr(optional_header, 2) != "\x0B\x02") return std::nullopt;  // PE32+
    // A 16-bit field; the 16 bits after it (Characteristics) lie inside the checked range.
    const std::uint64_t optional_size = u32_at(file, pe_header + kOptionalSizeField) & 0xFFFF;
    const std::uint64_t directory_count = u32_at(file, optional_header + kDirectoryCountField);
    if (directory_count <= kSecurityDirectory || directory + 8 > optional_header + optional_size) return std::nullopt;

    const CertificateTable table{u32_at(file, directory), u32_at(file, directory + 4)};
    if (table.size < kCertificateHeaderSize || table.offset + table.size != file.size()) return std::nullopt;
    return table;
}

bool could_precede_signing(std::string_view file, const CertificateTable& table, std::uint64_t length) {
    if (length == table.offset) return true;
    if (length > table.offset || table.offset - length >= kTableAlignment || table.offset % kTableAlignment != 0) {
        return false;
    }
    return file.substr(length, table.offset - length).find_first_not_of('\0') == std::string_view::npos;
}

std::string_view without_signature(std::string_view file) {
    const std::optional<CertificateTable> table = find_certificate_table(file);
    if (!table) return file;
    for (std::uint64_t padding = 0; padding < kTableAlignment && padding <= table->offset; ++padding) {
        const std::uint64_t length = table->offset - padding;
        if (!could_precede_signing(file, *table, length)) break;
        if (ends_with_trailer(file.substr(0, length))) return file.substr(0, length);
    }
    return file.substr(0, table->offset);
}

}  // namespace tessarwick
