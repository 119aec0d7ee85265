/*
** What a client shows of itself to Windows: the version texts taken from
** its metadata, and the version information they make.
*/
#pragma once

#include "package/metadata.h"
#include "pe/version_resource.h"

#include <string>

namespace tessarwick::client {

// UTF-8, exactly as in the metadata.
struct ClientIdentity {
    std::string product_name;
    std::string version;
    std::string company_name;
    std::string file_description;
    std::string copyright;
    std::string original_filename;
    std::string internal_name;
};

// Each text is the metadata's value, also when empty, or the default the
// client's runtime configuration file shows for an absent key.
ClientIdentity identity_from_metadata(const Metadata& metadata);

// ProductName, ProductVersion, FileVersion, CompanyName, FileDescription,
// LegalCopyright, OriginalFilename and InternalName in UTF-16 (malformed
// UTF-8 becomes U+FFFD), with both numeric versions parsed from `version`.
pe::VersionInfo version_info_for(const ClientIdentity& identity);

}  // namespace tessarwick::client
