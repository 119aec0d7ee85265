/*
** A signed executable as the package reader sees it.
**
** Authenticode signing (signtool, osslsigncode) pads the file with zero
** bytes to a multiple of 8, appends a certificate table and points the
** security data directory of the PE headers at it (that directory's
** "address" is a file offset). The package lies before the table, so the
** reader is given the file as it was before it was signed: the signature
** then covers every byte of the package, and the launcher verifies nothing
** itself, since Windows checks the signature before the file runs.
*/
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tessarwick {

struct CertificateTable {
    std::uint64_t offset = 0;  // in the file; the table runs to its end
    std::uint64_t size = 0;
};

// The table named by the security directory of the PE32+ headers at the
// start of `file`, when it holds at least one certificate header and ends
// exactly at the end of `file`. None for a file without such headers or
// directory, and for a table that ends anywhere else.
std::optional<CertificateTable> find_certificate_table(std::string_view file);

// Whether `file` may have been `length` bytes long before it was signed:
// `length` is where the table starts, or the bytes from there to the table
// are the zero padding a signing tool adds to start the table at a
// multiple of 8 (at most 7 bytes).
bool could_precede_signing(std::string_view file, const CertificateTable& table, std::uint64_t length);

// The bytes the package reader reads as the whole file: `file` itself,
// unless it has a certificate table; then the bytes before the table, less
// the signing padding whose removal leaves a package trailer at the end
// (the trailer's own last bytes may be zero, so only the trailer's magic
// tells padding from trailer), and less nothing when no padding does.
// Reads the headers alone: the cost is the same for any size of file.
std::string_view without_signature(std::string_view file);

}  // namespace tessarwick
