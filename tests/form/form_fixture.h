// A form holding a metadata text and, by name only, some programs.
#pragma once

#include "form/client_form.h"

#include <string>
#include <vector>

namespace tessarwick::form {

inline ClientForm form_of(const std::string& text, const std::vector<std::string>& programs = {}) {
    ClientForm form = new_form("stub.exe");
    form.metadata = client::read_metadata_document(text);
    for (const std::string& name : programs) form.programs.push_back({{name, name}, 1, "MZ"});
    return form;
}

}  // namespace tessarwick::form
