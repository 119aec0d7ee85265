/*
** The certificate table of a signed PE file: the Authenticode signature
** that signing tools append to the end of the file and point at from the
** security data directory (whose "address" is a file offset).
*/
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

struct CertificateTable {
    std::uint64_t offset = 0;  // in the file; the table runs to its end
    std::uint64_t size = 0;
};

// The table of `file` when its PE headers point at one that ends the file,
// as signing puts it; none for a file that is unsigned, that is not a PE
// image, or whose directory points elsewhere.
std::optional<CertificateTable> find_certificate_table(std::string_view file);

// The lengths `file` may have had before it was signed, longest first: the
// table's offset, less each run of zero bytes before it that a signer may
// have added to start the table on an 8-byte boundary (at most 7).
std::vector<std::uint64_t> lengths_before_signing(std::string_view file, const CertificateTable& table);

// Makes the PE image at the start of `image` unsigned: its certificate
// directory entry is zeroed and its checksum made anew over `image`.
void clear_certificate_directory(std::string& image);

}  // namespace tessarwick::pe
