/*
** The metadata entries the form has no field for: keys the launcher does
** not read (or reads under another spelling), kept and edited as they are
** so that nothing of a metadata file is lost.
*/
#pragma once

#include "form/client_form.h"

#include <optional>
#include <string>
#include <vector>

namespace tessarwick::form {

struct OtherEntry {
    std::string key;
    std::string value;  // the value the launcher reads: that of the key's last line
};

// In the order of their first lines.
std::vector<OtherEntry> other_entries(const ClientForm& form);

enum class OtherEntryProblem { none, bad_key, bad_value, form_key, key_taken };

// What keeps `entry` from being stored in place of the entry `old_key`
// (none for a new one).
OtherEntryProblem other_entry_problem(const ClientForm& form, const std::optional<std::string>& old_key,
                                      const OtherEntry& entry);

// Stores `entry` in place of `old_key`, in its line; a new one goes after
// the last entry. Throws std::invalid_argument for an entry with a problem.
void put_other_entry(ClientForm& form, const std::optional<std::string>& old_key, const OtherEntry& entry);

void remove_other_entry(ClientForm& form, const std::string& key);

}  // namespace tessarwick::form
