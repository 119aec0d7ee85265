/*
** What makes an entry name unusable in a client, which entries would land
** on one file in the launcher's workspace (or on its runtime
** configuration), which names may pass for others, and which paths a
** typical player's machine cannot take.
*/
#pragma once

#include "client/checks/finding.h"
#include "package/metadata.h"
#include "package/wide_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

// Findings about the entry names, in table order: errors for a name the
// launcher would not extract or Windows cannot create (the launcher would
// stop), for a name that shares its file with an earlier one or with
// client.generated.ini, for a product_name in `metadata` whose run folder
// Windows cannot create (too long with the longest process identifier, or a
// device name), and for program arguments that make a command line longer
// than Windows takes; warnings for a name holding characters that cannot be
// seen, and for a path longer than the classic limit in a typical player's
// run folder. Any number of names costs N log N comparisons.
void check_entry_names(std::vector<Finding>& findings, const std::vector<std::string>& names,
                       const Metadata& metadata);

// For each of `names`, the index of the first that Windows' comparison of
// file names (without regard to letter case) takes for the same: its own
// when none before it is. The names are sorted in that comparison's order,
// where equal names sort side by side, so this takes N log N comparisons,
// not one per pair.
std::vector<std::size_t> first_of_each_name(const std::vector<wide_string>& names);

// Whether Windows takes the two entry names for one file.
bool same_windows_file(std::string_view a, std::string_view b);

// The first of `names` that Windows takes for the same file as `name`
// without being byte for byte equal to it.
std::optional<std::string> same_file_other_name(const std::string& name, const std::vector<std::string>& names);

}  // namespace tessarwick::client
