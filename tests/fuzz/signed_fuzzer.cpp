/*
** Fuzz target for the tool's side of signed files: the input is any file.
** The tool finds a signature to drop it from a stub and to read a signed
** client as the launcher does, so it must agree with the launcher.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise: the tool's table is the launcher's; the file
** find_signature says was signed is at most 7 bytes short of the table;
** the launcher's view is a beginning of the file that stops at most 7
** bytes before the table; after clear_certificate_directory no table is
** found and the size stays.
*/
#include "client/building/signed_client.h"
#include "fuzz_checks.h"
#include "package/signed_file.h"
#include "pe/certificate_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using tessarwick::CertificateTable;

bool same_table(const CertificateTable& a, const CertificateTable& b) {
    return a.offset == b.offset && a.size == b.size;
}

// Whether `length` is the table's offset or at most 7 bytes short of it.
bool just_before(std::uint64_t length, const CertificateTable& table) {
    return length <= table.offset && table.offset - length <= 7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::optional<CertificateTable> launcher = tessarwick::find_certificate_table(file);
    const std::string_view view = tessarwick::without_signature(file);
    fuzz::require(view.data() == file.data() && view.size() <= file.size(), "the view is not a beginning of the file");
    fuzz::require(launcher ? just_before(view.size(), *launcher) : view.size() == file.size(),
                  "the view does not stop just before the table");

    const std::optional<CertificateTable> image = tessarwick::pe::find_image_signature(file);
    fuzz::require(!image || (launcher && same_table(*image, *launcher)), "the tool's table is not the launcher's");
    const std::optional<tessarwick::client::SignedFile> signed_file = tessarwick::client::find_signature(file);
    if (signed_file) {
        fuzz::require(launcher && same_table(signed_file->table, *launcher),
                      "find_signature's table is not the launcher's");
        fuzz::require(just_before(signed_file->unsigned_length, signed_file->table), "the unsigned length is off");
    }

    if (!image) return 0;
    std::string cleared(file);
    if (!fuzz::refusals_only([&] { tessarwick::pe::clear_certificate_directory(cleared); })) return 0;
    fuzz::require(cleared.size() == file.size(), "clearing the directory changed the size");
    fuzz::require(!tessarwick::find_certificate_table(cleared) && !tessarwick::pe::find_image_signature(cleared),
                  "a table is found after clearing the directory");
    return 0;
}
