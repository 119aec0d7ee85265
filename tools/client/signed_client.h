/*
** Signed stubs and clients. Signing appends a certificate table to the
** end of the file; a package must end the file, so the two cannot go
** together: a signed client is rejected by the launcher, and a stub's
** signature cannot stay valid once a package is appended to it.
*/
#pragma once

#include "pe/certificate_table.h"
#include "platform/message.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessarwick::client {

struct SignedFile {
    pe::CertificateTable table;
    std::uint64_t unsigned_length = 0;  // of the file as it was before it was signed
    bool carries_package = false;       // and then it ended with a package trailer
};

// The signature of `file` and what the file was before it: a client when,
// short of the table and its alignment padding, it ends with a trailer; a
// bare image otherwise. None when the file is not signed that way.
std::optional<SignedFile> find_signature(std::string_view file);

// The explanation for a client the launcher rejects because it was signed
// after it was built, when that is why: the package before the signature
// is one the launcher would accept. None otherwise.
std::optional<platform::Message> signed_client_problem(const std::filesystem::path& path, std::string_view file);

// The warning for a signed stub whose signature the build leaves out.
platform::Message dropped_signature_warning(const std::filesystem::path& path, const SignedFile& signature);

}  // namespace tessarwick::client
