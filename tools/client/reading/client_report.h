/*
** The two forms of an inspection report: text for people, JSON for
** pipelines. Both carry the same facts in the same order.
*/
#pragma once

#include "client/reading/client_inspection.h"

#include <string>

namespace tessarwick::client {

// Ends with the "client.generated.ini:" line and the file's exact bytes,
// so a script can take everything after that line as the file. The
// findings are in `language`; the rest is the same in every language, so
// that scripts may read it.
std::string report_text(const ClientReport& report, platform::Language language);

// The version of the JSON form, raised whenever a field changes meaning or
// goes away (new fields may come without it). Reports without the field
// are version 1, whose "warnings" were plain texts.
inline constexpr unsigned kReportFormatVersion = 2;

// One JSON object. Texts that are not well-formed UTF-8 carry a sibling
// "<field>_hex" with their exact bytes. The findings' messages are in
// `language`, named in the "language" field ("en" or "zh"); their codes
// are the same in every language.
std::string report_json(const ClientReport& report, platform::Language language);

}  // namespace tessarwick::client
