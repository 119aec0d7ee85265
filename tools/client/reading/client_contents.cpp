/*
** The client is mapped and walked by the launcher's reader, as for an
** inspection; nothing of the entries' data is touched.
*/
#include "client/reading/client_contents.h"

#include "client/reading/client_inspection.h"
#include "package/container_format.h"
#include "package/signed_file.h"
#include "pe/image_icon.h"
#include "platform/failure.h"
#include "platform/mapped_file.h"

namespace tessarwick::client {

std::vector<EntrySource> entry_slices(const std::filesystem::path& path, std::string_view file,
                                      const OpenedPackage& package) {
    // Not thrown: whatever fails here is taken for the launcher's verdict. A
    // time that cannot be read makes a rebuild refuse the slice as changed.
    std::error_code ignored;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ignored);
    const std::string_view image = without_signature(file);
    std::vector<EntrySource> entries;
    std::uint64_t position = package.first_entry;
    for (std::uint32_t i = 0; i < package.file_count; ++i) {
        const PackageEntry entry = read_next_entry(image, position);
        const auto offset = static_cast<std::uint64_t>(entry.data.data() - image.data());
        entries.push_back({entry.name, path, FileSlice{offset, entry.data.size(), file.size(), time}});
    }
    return entries;
}

ClientContents read_client_contents(const std::filesystem::path& path) {
    const platform::MappedFile file(path);
    const std::string_view image = without_signature(file.bytes());
    ClientContents contents;
    try {
        const OpenedPackage package = open_package(image);
        contents.entries = entry_slices(path, file.bytes(), package);
        contents.metadata_text = package.metadata_text;
    } catch (const std::exception& failure) {
        throw_rejected(path, file.bytes(), failure);
    }
    try {
        contents.icon = pe::read_image_icon(image.substr(0, package_place(image).offset));
    } catch (const std::exception& failure) {
        contents.icon_problem = platform::failure_message(failure);
    }
    return contents;
}

}  // namespace tessarwick::client
