/*
** A key with a field of its own (or the route prefix) is refused here, so
** one setting is never edited in two places.
*/
#include "form/other_entries.h"

#include "form/form_keys.h"

#include <stdexcept>
#include <unordered_map>

namespace tessarwick::form {

// One pass over the lines: a file of tens of thousands of keys is shown
// as fast as it is read.
std::vector<OtherEntry> other_entries(const ClientForm& form) {
    std::vector<OtherEntry> entries;
    std::unordered_map<std::string_view, std::size_t> index;  // of each key's entry
    for (const std::string& line : form.metadata.lines) {
        const std::optional<client::LineEntry> entry = client::line_entry(line);
        if (!entry || is_form_key(entry->key)) continue;
        const auto [found, added] = index.try_emplace(entry->key, entries.size());
        if (added) {
            entries.push_back({std::string(entry->key), std::string(entry->value)});
        } else {
            entries[found->second].value = entry->value;  // the launcher reads a key's last line
        }
    }
    return entries;
}

OtherEntryProblem other_entry_problem(const ClientForm& form, const std::optional<std::string>& old_key,
                                      const OtherEntry& entry) {
    if (!client::storable_entry(entry.key, "")) return OtherEntryProblem::bad_key;
    if (!client::storable_entry(entry.key, entry.value)) return OtherEntryProblem::bad_value;
    if (is_form_key(entry.key)) return OtherEntryProblem::form_key;
    if (entry.key != old_key && field_present(form, entry.key)) return OtherEntryProblem::key_taken;
    return OtherEntryProblem::none;
}

void put_other_entry(ClientForm& form, const std::optional<std::string>& old_key, const OtherEntry& entry) {
    if (other_entry_problem(form, old_key, entry) != OtherEntryProblem::none) {
        throw std::invalid_argument("not a metadata entry: " + entry.key);
    }
    if (old_key) client::rename_document_key(form.metadata, *old_key, entry.key);
    client::set_document_value(form.metadata, entry.key, entry.value, form::form_key_order());
}

void remove_other_entry(ClientForm& form, const std::string& key) {
    client::remove_document_key(form.metadata, key);
}

}  // namespace tessarwick::form
