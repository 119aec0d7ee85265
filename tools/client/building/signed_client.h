/*
** Signed stubs and clients. Signing appends a certificate table after the
** package; the launcher reads the file as it was before it was signed, so
** a signed client runs, and the signature covers its package. No signature
** survives a build: a stub's would no longer match the file once a package
** is appended, and a client's would no longer match once its package is
** replaced, so a build leaves it out and says so.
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
    CertificateTable table;
    std::uint64_t unsigned_length = 0;  // of the file as it was before it was signed
};

// The signature a build drops from the stub `file`, and the file as it was
// before it was signed: a signed client as the launcher reads it; a bare
// image that the signature can be dropped from (pe::find_image_signature)
// up to where its image ends. None when the file is not signed that way.
std::optional<SignedFile> find_signature(std::string_view file);

// The warning for a signed stub whose signature the build leaves out.
platform::Message dropped_signature_warning(const std::filesystem::path& path, const SignedFile& signature);

}  // namespace tessarwick::client
