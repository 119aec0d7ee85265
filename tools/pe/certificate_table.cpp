/*
** A table is taken for a signature to drop only where signing tools write
** it: after the image's own bytes, its first WIN_CERTIFICATE no longer than
** the table. A directory that points anywhere else is left for the PE
** editing code to refuse.
*/
#include "pe/certificate_table.h"

#include "pe/le_bytes.h"
#include "pe/pe_checksum.h"
#include "pe/pe_image.h"

#include <stdexcept>

namespace tessarwick::pe {
namespace {

constexpr std::uint64_t kCertificateHeaderSize = 8;  // dwLength, wRevision, wCertificateType

}  // namespace

std::optional<CertificateTable> find_image_signature(std::string_view file) {
    const std::optional<CertificateTable> table = find_certificate_table(file);
    if (!table) return std::nullopt;
    PeImage image;
    try {
        image = parse_pe_image(file);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
    if (table->offset < image.image_end) return std::nullopt;
    const std::uint32_t first_length = load_u32(file, table->offset);
    if (first_length < kCertificateHeaderSize || first_length > table->size) return std::nullopt;
    return table;
}

void clear_certificate_directory(std::string& image) {
    const PeImage parsed = parse_pe_image(image);
    if (parsed.directories.size() <= kDirSecurity) return;
    store_le(image, parsed.optional_header + kOptDataDirectories + 8 * kDirSecurity, 0, 8);
    const std::uint64_t checksum = parsed.optional_header + kOptCheckSum;
    store_le(image, checksum, pe_checksum(image, checksum), 4);
}

}  // namespace tessarwick::pe
