/*
** What makes an entry name unusable in a client, which entries would land
** on one file in the launcher's workspace (or on its runtime
** configuration), which names may pass for others, and which paths a
** typical player's machine cannot take.
*/
#pragma once

#include "client/finding.h"
#include "package/metadata.h"

#include <optional>
#include <string>
#include <vector>

namespace tessarwick::client {

// Findings about the entry names, in table order: errors for a name the
// launcher would not extract or Windows cannot create (the launcher would
// stop), for a name that shares its file with an earlier one or with
// client.generated.ini, and for a product_name in `metadata` whose run
// folder no file system can create; warnings for a name holding characters
// that cannot be seen, and for a path longer than the classic limit in a
// typical player's run folder. Any number of names costs N log N
// comparisons.
void check_entry_names(std::vector<Finding>& findings, const std::vector<std::string>& names,
                       const Metadata& metadata);

// The first of `names` that Windows takes for the same file as `name`
// without being byte for byte equal to it.
std::optional<std::string> same_file_other_name(const std::string& name, const std::vector<std::string>& names);

}  // namespace tessarwick::client
