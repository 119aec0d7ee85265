/*
** Fuzz target for the .ico reader behind build --icon: the input is an
** icon file, parsed and turned into the group icon resource a client
** carries.
**
** Refusing a bad file with a runtime error is the reader's proper answer;
** any other exception, a crash, a sanitizer report, a leak, a hang, or a
** broken promise below is a finding.
*/
#include "pe/icon_file.h"

#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::pe;

// What building relies on: the images copied out are no larger than the
// file, each is a PNG or a bitmap, and the group lists every one of them.
void check_icon(std::string_view file) {
    const IconFile icon = parse_icon_file(file);
    std::uint64_t copied = 0;
    for (const IconImage& image : icon.images) {
        fuzz::require(!image.data.empty(), "an empty image");
        const bool png = image.data.compare(0, 4, "\x89PNG") == 0;
        const bool dib = image.data.size() >= 40 && image.data.compare(0, 4, std::string("\x28\0\0\0", 4)) == 0;
        fuzz::require(png || dib, "an image that is neither a PNG nor a bitmap");
        copied += image.data.size();
    }
    fuzz::require(copied <= file.size(), "images larger than the file");
    const std::string group = encode_icon_group(icon, 1);
    fuzz::require(group.size() == 6 + 14 * icon.images.size(), "a group of the wrong size");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    fuzz::refusals_only([&] { check_icon(file); });
    return 0;
}
