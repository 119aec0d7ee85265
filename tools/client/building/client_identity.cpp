/*
** The defaults are those of the "[client]" section of the runtime
** configuration file, so an absent key reads the same in the file the
** started programs get and in the client's properties; but the file names
** are the client's own, not the stub's ("Tessarwick.Launcher.exe"), which
** would show every client under the launcher's name. client.generated.ini
** keeps the launcher's own defaults.
*/
#include "client/building/client_identity.h"

#include "config/metadata_keys.h"
#include "package/utf8_decode.h"
#include "package/wide_text.h"

namespace tessarwick::client {

ClientIdentity identity_from_metadata(const Metadata& metadata, const std::filesystem::path& client_file) {
    const auto read = [&](MetadataKey key) { return read_setting(metadata, key, ReadPlace::runtime_config); };
    ClientIdentity identity;
    identity.product_name = read(MetadataKey::product_name);
    identity.version = read(MetadataKey::version);
    identity.company_name = read(MetadataKey::company_name);
    identity.file_description = read(MetadataKey::file_description);
    identity.copyright = read(MetadataKey::copyright);
    identity.original_filename =
        read_value(metadata, key_name(MetadataKey::original_filename), client_file.filename().u8string());
    identity.internal_name = read_value(metadata, key_name(MetadataKey::internal_name), client_file.stem().u8string());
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
    for (const auto& [key, value] : strings) info.strings.push_back({widen_ascii(key), decode_utf8_lenient(*value)});
    return info;
}

}  // namespace tessarwick::client
