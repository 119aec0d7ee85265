// A form holding a metadata text and, by name only, some programs; a stub
// that shows an icon of its own.
#pragma once

#include "form/client_form.h"
#include "icon_fixture.h"
#include "pe/icon_file.h"
#include "synthetic_pe.h"

#include <string>
#include <vector>

namespace tessarwick::form {

inline ClientForm form_of(const std::string& text, const std::vector<std::string>& programs = {}) {
    ClientForm form = new_form("stub.exe");
    form.metadata = client::read_metadata_document(text);
    for (const std::string& name : programs) form.programs.push_back({{name, name}, 1, "MZ", {}});
    return form;
}

// A launcher stub showing `ico`. Its image is numbered as a build would not
// number it: a client that shows the stub's icon must not get it as an icon
// of its own.
inline std::string stub_with_icon(const std::string& ico) {
    const pe::IconFile icon = pe::parse_icon_file(ico);
    return test::SyntheticPe::with_resources(
               {{pe::resource_number(pe::kResourceGroupIcon), pe::resource_number(1), 0x409, 0,
                 pe::encode_icon_group(icon, 5)},
                {pe::resource_number(pe::kResourceIcon), pe::resource_number(5), 0x409, 0, icon.images[0].data},
                pe::launcher_marker_resource(test::kStubVersion)},
               false)
        .build();
}

}  // namespace tessarwick::form
