/*
** A signed client is recognised by the launcher's own view of it, so that
** a build from it takes the same package that inspect shows and the
** launcher runs.
*/
#include "client/building/signed_client.h"

#include "client/text/client_texts.h"
#include "package/package_reader.h"
#include "package/signed_file.h"
#include "pe/pe_image.h"
#include "platform/file_errors.h"

namespace tessarwick::client {
namespace {

// Where a bare image ends, so that padding after it is not taken for part
// of it; the table's offset when the headers give no better answer.
std::uint64_t image_length(std::string_view file, const CertificateTable& table) {
    const std::uint64_t image_end = pe::parse_pe_image(file).image_end;
    return could_precede_signing(file, table, image_end) ? image_end : table.offset;
}

}  // namespace

std::optional<SignedFile> find_signature(std::string_view file) {
    const std::string_view unsigned_file = without_signature(file);
    if (unsigned_file.size() != file.size() && ends_with_trailer(unsigned_file)) {
        return SignedFile{*find_certificate_table(file), unsigned_file.size()};
    }
    const std::optional<CertificateTable> table = pe::find_image_signature(file);
    if (!table) return std::nullopt;
    return SignedFile{*table, image_length(file, *table)};
}

platform::Message dropped_signature_warning(const std::filesystem::path& path, const SignedFile& signature) {
    return platform::Message(Text::stub_signature_dropped,
                             {platform::quoted(path), std::to_string(signature.table.size)});
}

}  // namespace tessarwick::client
