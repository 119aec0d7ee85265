/*
** The names are read with the launcher's own settings readers, so a role
** shown is the program the launcher will really start.
*/
#include "form/program_roles.h"

#include "client/checks/launch_settings.h"
#include "config/metadata_keys.h"
#include "form/form_keys.h"

#include <stdexcept>
#include <utility>

namespace tessarwick::form {
namespace {

constexpr ProgramRole kRoles[] = {ProgramRole::game_launcher, ProgramRole::shield, ProgramRole::agent};

std::string role_name(const Metadata& metadata, ProgramRole role) {
    const client::LaunchSettings settings = client::interpret_settings(metadata);
    switch (role) {
    case ProgramRole::game_launcher: return settings.classic.launcher_name;
    case ProgramRole::shield: return settings.classic.shield_name;
    case ProgramRole::agent: return settings.native_mode ? settings.native_agent : settings.classic.agent_name;
    case ProgramRole::other: break;
    }
    return {};
}

}  // namespace

std::string_view role_key(ProgramRole role) {
    switch (role) {
    case ProgramRole::game_launcher: return key_name(MetadataKey::launcher_name);
    case ProgramRole::shield: return key_name(MetadataKey::shield_name);
    case ProgramRole::agent: return key_name(MetadataKey::agent_name);
    case ProgramRole::other: break;
    }
    return {};
}

ProgramRole program_role(const Metadata& metadata, std::string_view name) {
    for (const ProgramRole role : kRoles) {
        if (role_name(metadata, role) == name) return role;
    }
    return ProgramRole::other;
}

void assign_role(ClientForm& form, std::size_t index, ProgramRole role) {
    const std::string& name = form.programs.at(index).source.name;
    const Metadata metadata = form_metadata(form);
    const ProgramRole current = program_role(metadata, name);
    if (current == role) return;
    if (role == ProgramRole::other) {
        // An empty name is no program: the default would name this one again.
        client::set_document_value(form.metadata, role_key(current), "", form::form_key_order());
        return;
    }
    client::set_document_value(form.metadata, role_key(role), name, form::form_key_order());
}

void rename_program(ClientForm& form, std::size_t index, const std::string& name) {
    if (!client::storable_entry("name", name)) throw std::invalid_argument("not a program name: " + name);
    FormProgram& program = form.programs.at(index);
    const ProgramRole role = program_role(form_metadata(form), program.source.name);
    program.source.name = name;
    if (role != ProgramRole::other)
        client::set_document_value(form.metadata, role_key(role), name, form::form_key_order());
}

std::size_t add_program(ClientForm& form, FormProgram program) {
    std::vector<FormProgram>& programs = form.programs;
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (programs[i].source.name == program.source.name) {
            programs[i] = std::move(program);
            return i;
        }
    }
    programs.push_back(std::move(program));
    return programs.size() - 1;
}

void move_program(ClientForm& form, std::size_t index, int step) {
    const std::size_t other = index + static_cast<std::size_t>(step);
    if (index >= form.programs.size() || other >= form.programs.size()) return;
    std::swap(form.programs[index], form.programs[other]);
}

}  // namespace tessarwick::form
