/*
** Extraction writes each entry straight from the file image: the data is
** never copied into a buffer of its own.
*/
#include "package/extraction.h"

#include "failure/launcher_failure.h"
#include "package/wide_text.h"
#include "workspace/file_io.h"

namespace tessarwick {

ExtractedFiles extract_package_files(std::string_view image, const OpenedPackage& package,
                                     const std::filesystem::path& root) {
    ExtractedFiles extracted;
    std::uint64_t position = package.first_entry;
    for (std::uint32_t i = 0; i < package.file_count; ++i) {
        const PackageEntry entry = read_next_entry(image, position);
        const std::filesystem::path target = root / utf8_to_wide(entry.name);
        if (!write_file(target, entry.data)) throw_failure(Failure::extraction_failed);
        extracted.insert_or_assign(entry.name, target);
    }
    return extracted;
}

}  // namespace tessarwick
