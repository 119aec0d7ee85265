/*
** The two forms of a diff: text for release notes and people, JSON for
** pipelines. Both carry the same differences in the same order.
*/
#pragma once

#include "client/diff/client_diff.h"

#include <filesystem>
#include <string>

namespace tessarwick::client {

struct DiffSide {
    std::filesystem::path path;
    bool project = false;  // a project file, else a client
    ClientFacts facts;
};

// "old: ..." and "new: ..." lines, then one line per difference
// ("metadata changed: version "1.0.0" -> "1.1.0""), then the count ("2
// differences", "no differences"). The lines are the same in every
// language, so that scripts may read them; why an icon cannot be read is
// said in `language`.
std::string diff_text(const DiffSide& old_side, const DiffSide& new_side, const ClientDiff& diff,
                      platform::Language language);

// The version of the JSON form, raised whenever a field changes meaning or
// goes away (new fields may come without it).
inline constexpr unsigned kDiffFormatVersion = 1;

// One JSON object. Texts that are not well-formed UTF-8 carry a sibling
// "<field>_hex" with their exact bytes. Why an icon cannot be read is said
// in `language`, named in the "language" field ("en" or "zh").
std::string diff_json(const DiffSide& old_side, const DiffSide& new_side, const ClientDiff& diff,
                      platform::Language language);

}  // namespace tessarwick::client
