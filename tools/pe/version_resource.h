/*
** Windows version information (the VS_VERSIONINFO resource): the numeric
** version fields and the table of version strings, in UTF-16.
*/
#pragma once

#include "package/wide_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

// major, minor, build, revision
using VersionNumbers = std::array<std::uint16_t, 4>;

// The leading dotted decimal numbers of `version`: each field is a run of
// digits worth at most 65535, fields are separated by single dots, and the
// first character that does not continue this pattern ends it. Fields that
// are not reached are 0; a fifth field and beyond are ignored.
VersionNumbers parse_version_numbers(std::string_view version);

// The four numbers as "major.minor.build.revision".
std::string dotted_version(const VersionNumbers& numbers);

struct VersionString {
    wide_string key;
    wide_string value;
};

struct VersionInfo {
    VersionNumbers file_version{};
    VersionNumbers product_version{};
    std::vector<VersionString> strings;  // of the first string table, in its order
};

// The language and code page of the string table written: US English and
// UTF-16, the pair tools look for when they do not read the translation.
inline constexpr std::uint16_t kVersionLanguage = 0x0409;
inline constexpr std::uint16_t kVersionCodePage = 1200;

// The resource bytes, laid out as the Windows resource compiler does, with
// one string table for kVersionLanguage and kVersionCodePage. Throws when
// the strings are too long for the format's 16-bit lengths.
std::string encode_version_info(const VersionInfo& info);

// Throws "malformed version information: <reason>".
VersionInfo decode_version_info(std::string_view data);

}  // namespace tessarwick::pe
