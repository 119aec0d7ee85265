/*
** The certificate table of a signed PE image, for editing the image: the
** launcher's own finding of the table (package/signed_file.h), and what an
** edit that drops the signature needs beyond it.
*/
#pragma once

#include "package/signed_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessarwick::pe {

// The table of `file` (find_certificate_table) when it can be dropped
// without losing any of the image: it lies after the image's headers and
// section data, and its first WIN_CERTIFICATE is no longer than the table.
// None for a file that is unsigned, that is not a PE image, or whose
// directory points elsewhere, which the PE editing code then refuses.
std::optional<CertificateTable> find_image_signature(std::string_view file);

// Makes the PE image at the start of `image` unsigned: its certificate
// directory entry is zeroed and its checksum made anew over `image`.
void clear_certificate_directory(std::string& image);

}  // namespace tessarwick::pe
