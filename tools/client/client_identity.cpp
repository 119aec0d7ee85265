/*
** The defaults are those of the "[client]" section of the runtime
** configuration file, so an absent key reads the same in the file the
** started programs get and in the client's properties; but the file names
** are the client's own, not the stub's ("Tessarwick.Launcher.exe"), which
** would show every client under the launcher's name. client.generated.ini
** keeps the launcher's own defaults.
*/
#include "client/client_identity.h"

#include "package/utf8_decode.h"

namespace tessarwick::client {
namespace {

wide_string ascii(std::string_view text) {
    return wide_string(text.begin(), text.end());
}

}  // namespace

ClientIdentity identity_from_metadata(const Metadata& metadata, const std::filesystem::path& client_file) {
    ClientIdentity identity;
    identity.product_name = read_value(metadata, "product_name", "Tessarwick");
    identity.version = read_value(metadata, "version", "1.0.0");
    identity.company_name = read_value(metadata, "company_name", "Tessarwick");
    identity.file_description = read_value(metadata, "file_description", "Tessarwick client");
    identity.copyright = read_value(metadata, "copyright", "");
    identity.original_filename = read_value(metadata, "original_filename", client_file.filename().u8string());
    identity.internal_name = read_value(metadata, "internal_name", client_file.stem().u8string());
    return identity;
}

pe::VersionInfo version_info_for(const ClientIdentity& identity) {
    pe::VersionInfo info;
    info.file_version = pe::parse_version_numbers(identity.version);
    info.product_version = info.file_version;
    // In the order the resource compiler keeps for the stub's own resource.
    const std::pair<std::string_view, const std::string*> strings[] = {
        {"CompanyName", &identity.company_name}, {"FileDescription", &identity.file_description},
        {"FileVersion", &identity.version},      {"InternalName", &identity.internal_name},
        {"LegalCopyright", &identity.copyright}, {"OriginalFilename", &identity.original_filename},
        {"ProductName", &identity.product_name}, {"ProductVersion", &identity.version},
    };
    for (const auto& [key, value] : strings) info.strings.push_back({ascii(key), decode_utf8_lenient(*value)});
    return info;
}

}  // namespace tessarwick::client
