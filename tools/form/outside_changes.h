/*
** Changes another program made to the files of the open document (its
** metadata file, its project file): the bytes the Builder last read or
** wrote, or agreed to write over, against the bytes there now.
*/
#pragma once

#include "form/client_form.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessarwick::form {

struct DiskCopies {
    std::optional<std::string> metadata;  // none: no such file, or it cannot be read
    std::optional<std::string> project;
};

// The bytes of the form's metadata file and project file as they are now.
DiskCopies read_disk_copies(const ClientForm& form);

struct OutsideChanges {
    bool metadata = false;
    bool project = false;

    bool any() const { return metadata || project; }
};

// Which files hold other bytes `now` than `known`. A file gone or unreadable
// now is no change of another program's to take in: saving writes it again.
OutsideChanges outside_changes(const DiskCopies& known, const DiskCopies& now);

}  // namespace tessarwick::form
