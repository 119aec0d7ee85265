/*
** The files are compared byte for byte, not by their times: a program
** that writes a file again unchanged (a checkout that touches it) changed
** nothing the operator has to decide about.
*/
#include "form/outside_changes.h"

#include "client/building/input_files.h"

#include <stdexcept>

namespace tessarwick::form {
namespace {

std::optional<std::string> disk_copy(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    try {
        return client::read_whole(path);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

bool changed(const std::optional<std::string>& known, const std::optional<std::string>& now) {
    return now && now != known;
}

}  // namespace

DiskCopies read_disk_copies(const ClientForm& form) {
    return {disk_copy(form.metadata_path), disk_copy(form.project_path)};
}

OutsideChanges outside_changes(const DiskCopies& known, const DiskCopies& now) {
    return {changed(known.metadata, now.metadata), changed(known.project, now.project)};
}

}  // namespace tessarwick::form
