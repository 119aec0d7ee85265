/*
** Fuzz target for the package path: a whole file image goes through
** without_signature, open_package and then read_next_entry for every
** counted entry, the way the launcher reads itself, with the entry-name
** rule applied inside. Nothing is written to disk.
**
** A thrown error is the reader's proper answer to a bad file; only a
** crash, a sanitizer report, a leak, a hang or a broken promise below is a
** finding.
*/
#include "package/package_reader.h"
#include "package/signed_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

// What extraction relies on: the name cannot leave the workspace, and the
// data lies wholly inside the image.
void check_entry(std::string_view image, const tessarwick::PackageEntry& entry, std::uint64_t position) {
    const std::string_view name = entry.name;
    const bool bare = !name.empty() && name != "." && name != ".." &&
                      name.find_first_of("/\\") == std::string_view::npos &&
                      !(name.size() >= 2 && name[1] == ':');
    const bool inside = entry.data.data() >= image.data() &&
                        entry.data.data() + entry.data.size() <= image.data() + image.size() &&
                        position <= image.size();
    if (!bare || !inside) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    // The reader's bounds are those of the unsigned file: never beyond the file.
    const std::string_view image = tessarwick::without_signature(file);
    if (image.data() != file.data() || image.size() > file.size()) std::abort();
    try {
        const tessarwick::OpenedPackage package = tessarwick::open_package(image);
        std::uint64_t position = package.first_entry;
        for (std::uint32_t i = 0; i < package.file_count; ++i) {
            const tessarwick::PackageEntry entry = tessarwick::read_next_entry(image, position);
            check_entry(image, entry, position);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
