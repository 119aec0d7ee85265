/*
** Extraction reuses the launcher's extract_package_files on the mapped
** client, so names, order and duplicates are handled exactly as at run
** time; a later entry of the same name replaces the earlier file.
*/
#include "client/client_extraction.h"

#include "client/client_inspection.h"
#include "platform/file_errors.h"
#include "client/launcher_messages.h"
#include "platform/mapped_file.h"
#include "package/extraction.h"
#include "package/package_reader.h"
#include "package/wide_text.h"
#include "workspace/file_output.h"

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace tessarwick::pack {
namespace {

// Unpacks a client in two passes over one mapped image. The first opens the package and walks its
// file table to learn each path that would be written, so a broken package or an existing target
// ends the call before the disk is touched. The second writes the files, then the metadata text if
// it was asked for. The targets serve only the check for existing files; the extraction works from
// the package again.
std::vector<std::filesystem::path> entry_targets(std::string_view image, const OpenedPackage& package,
                                                 const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> targets;
    std::uint64_t position = package.first_entry;
    for (std::uint32_t i = 0; i < package.file_count; ++i) {
        targets.push_back(folder / utf8_to_wide(read_next_entry(image, position).name));
    }
    return targets;
}

void refuse_existing(const std::filesystem::path& target) {
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone still counts as an
    // existing file.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) {
        throw std::runtime_error(quoted(target) + " already exists; use --force to replace it");
    }
}

}  // namespace

void extract_client(const ExtractRequest& request) {
    const MappedFile file(request.client);
    const std::string_view image = file.bytes();
    OpenedPackage package;
    std::vector<std::filesystem::path> targets;
    try {
        package = open_package(image);
        // Walking the table inside this try reports a damaged entry as a rejected client, not as a
        // failed write.
        targets = entry_targets(image, package, request.folder);
    } catch (const std::exception& failure) {
        throw_rejected(request.client, image, failure);
    }
    if (!request.overwrite) {
        for (const std::filesystem::path& target : targets) refuse_existing(target);
        if (request.metadata_out) refuse_existing(*request.metadata_out);
    }

    std::error_code error;
    std::filesystem::create_directories(request.folder, error);
    // create_directories also returns false for a folder that is already there, so only the error
    // code tells a failure.
    if (error) throw_cannot_write(request.folder, error);
    try {
        extract_package_files(image, package, request.folder);
    } catch (const std::exception& failure) {
        // The package was read whole above: what fails here is writing a file.
        throw std::runtime_error("cannot extract into " + quoted(request.folder) + ": " +
                                 explain_launcher_message(failure.what()));
    }
    if (request.metadata_out && !write_file(*request.metadata_out, package.metadata_text)) {
        throw_cannot_write(*request.metadata_out, std::error_code(errno != 0 ? errno : EIO, std::generic_category()));
    }
}

}  // namespace tessarwick::pack
