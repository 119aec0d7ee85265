/*
** The dialog that adds or edits one metadata entry the form has no field
** for.
*/
#pragma once

#include "builder/builder_window.h"
#include "form/other_entries.h"

#include <optional>
#include <string>

namespace tessarwick::builder {

// Shows `entry` for editing; true when the person confirmed an entry that
// can be stored in place of `old_key` (none for a new one), which `entry`
// then holds.
bool edit_other_entry(BuilderWindow& builder, const std::optional<std::string>& old_key, form::OtherEntry& entry);

}  // namespace tessarwick::builder
