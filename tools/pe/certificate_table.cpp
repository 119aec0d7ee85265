/*
** A table is recognised only where signing tools write it: after the
** image's own bytes, running exactly to the end of the file, its first
** WIN_CERTIFICATE no longer than the table. A directory that points
** anywhere else is left for the PE editing code to refuse.
*/
#include "pe/certificate_table.h"

#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"

#include <stdexcept>

namespace tessarwick::pe {
namespace {

constexpr std::uint64_t kCertificateHeaderSize = 8;  // dwLength, wRevision, wCertificateType
constexpr std::uint64_t kTableAlignment = 8;

}  // namespace

std::optional<CertificateTable> find_certificate_table(std::string_view file) {
    PeImage image;
    try {
        image = parse_pe_image(file);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    const PeDataDirectory directory = data_directory(image, kDirSecurity);
    const CertificateTable table{directory.address, directory.size};
    if (table.size < kCertificateHeaderSize || table.offset < image.image_end ||
        table.offset + table.size != file.size()) {
        return std::nullopt;
    }
    const std::uint32_t first_length = load_u32(file, table.offset);
    if (first_length < kCertificateHeaderSize || first_length > table.size) return std::nullopt;
    return table;
}

std::vector<std::uint64_t> lengths_before_signing(std::string_view file, const CertificateTable& table) {
    std::vector<std::uint64_t> lengths = {table.offset};
    for (std::uint64_t length = table.offset; length > 0 && table.offset - length < kTableAlignment - 1;) {
        --length;
        if (file[length] != '\0' || align_up(length, kTableAlignment) != table.offset) break;
        lengths.push_back(length);
    }
    return lengths;
}

void clear_certificate_directory(std::string& image) {
    const PeImage parsed = parse_pe_image(image);
    if (parsed.directories.size() <= kDirSecurity) return;
    store_le(image, parsed.optional_header + kOptDataDirectories + 8 * kDirSecurity, 0, 8);
    const std::uint64_t checksum = parsed.optional_header + kOptCheckSum;
    store_le(image, checksum, pe_checksum(image, checksum), 4);
}

}  // namespace tessarwick::pe
