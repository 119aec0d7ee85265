/*
** Which packaged program the launcher starts as what: the role of each
** program follows from launcher_name, shield_name and agent_name, and
** giving a program a role, or renaming it, edits those keys.
*/
#pragma once

#include "form/client_form.h"

#include <string_view>

namespace tessarwick::form {

enum class ProgramRole { shield, game_launcher, agent, other };

// The key that names the program of `role` (none for other).
std::string_view role_key(ProgramRole role);

// The role of the program packaged as `name`, as the launcher will look
// it up in the mode `metadata` selects.
ProgramRole program_role(const Metadata& metadata, std::string_view name);

// Gives program `index` the role: its key names it from now on. Other
// takes away the role it had, by naming no program in that key.
void assign_role(ClientForm& form, std::size_t index, ProgramRole role);

// Renames program `index` in the package; it keeps its role. Throws
// std::invalid_argument for a name that cannot be a metadata value.
void rename_program(ClientForm& form, std::size_t index, const std::string& name);

// Adds `program` at the end of the package, or, when a program of the same
// name is there (from a client opened, say), puts it in that one's place:
// two entries of one name would land on one file. Returns its index.
std::size_t add_program(ClientForm& form, FormProgram program);

// Moves program `index` one place up (-1) or down (+1) in the package.
void move_program(ClientForm& form, std::size_t index, int step);

}  // namespace tessarwick::form
