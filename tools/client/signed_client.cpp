/*
** The bytes in front of a certificate table are read with the launcher's
** own reader, so "the package is intact, only the signature is in the way"
** is the launcher's verdict, not a guess.
*/
#include "client/signed_client.h"

#include "client/client_texts.h"
#include "client/launcher_messages.h"
#include "client/package_layout.h"
#include "package/package_reader.h"
#include "pe/pe_image.h"
#include "platform/file_errors.h"

namespace tessarwick::client {
namespace {

// Where a bare image ends, so that padding after it is not taken for part
// of it; the table's offset when the headers give no better answer.
std::uint64_t image_length(std::string_view file, const pe::CertificateTable& table) {
    const std::uint64_t image_end = pe::parse_pe_image(file).image_end;
    for (const std::uint64_t length : pe::lengths_before_signing(file, table)) {
        if (length == image_end) return length;
    }
    return table.offset;
}

}  // namespace

std::optional<SignedFile> find_signature(std::string_view file) {
    const std::optional<pe::CertificateTable> table = pe::find_certificate_table(file);
    if (!table) return std::nullopt;
    for (const std::uint64_t length : pe::lengths_before_signing(file, *table)) {
        if (ends_with_trailer(file.substr(0, length))) return SignedFile{*table, length, true};
    }
    return SignedFile{*table, image_length(file, *table), false};
}

std::optional<platform::Message> signed_client_problem(const std::filesystem::path& path, std::string_view file) {
    const std::optional<SignedFile> signature = find_signature(file);
    if (!signature || !signature->carries_package) return std::nullopt;
    try {
        open_package(file.substr(0, signature->unsigned_length));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return platform::Message(Text::signed_client, {platform::quoted(path), std::to_string(signature->table.size),
                                                   explain_failure(Failure::not_generated)});
}

platform::Message dropped_signature_warning(const std::filesystem::path& path, const SignedFile& signature) {
    return platform::Message(Text::stub_signature_dropped,
                             {platform::quoted(path), std::to_string(signature.table.size)});
}

}  // namespace tessarwick::client
