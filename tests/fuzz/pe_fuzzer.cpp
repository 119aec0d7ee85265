/*
** Fuzz target for what inspect reads of a client before its package: the
** input is a PE image, read with read_identity (headers, section table,
** resource tree and version information), then with read_resources alone.
**
** Refusing a bad image with a runtime error is the readers' proper answer;
** any other exception, a crash, a sanitizer report, a leak, a hang, or a
** broken promise below is a finding.
*/
#include "pe/identity_stamp.h"
#include "pe/resource_tree.h"

#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::pe;

// What a reader of the identity relies on: the resources it copied out are
// no larger than the image, and version information reads back as it was
// written.
void check_identity(std::string_view image) {
    const ImageIdentity identity = read_identity(image);
    std::uint64_t copied = 0;
    for (const Resource& resource : read_resources(image, parse_pe_image(image))) copied += resource.data.size();
    fuzz::require(copied <= image.size(), "resources larger than the image");
    if (!identity.version) return;
    std::string encoded;
    try {
        encoded = encode_version_info(*identity.version);
    } catch (const std::runtime_error&) {
        return;  // too long for the format once laid out afresh
    }
    const VersionInfo again = decode_version_info(encoded);
    fuzz::require(again.file_version == identity.version->file_version &&
                      again.product_version == identity.version->product_version &&
                      again.strings.size() == identity.version->strings.size(),
                  "version information does not read back");
    for (std::size_t i = 0; i < again.strings.size(); ++i) {
        fuzz::require(again.strings[i].key == identity.version->strings[i].key &&
                          again.strings[i].value == identity.version->strings[i].value,
                      "a version string does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view image(reinterpret_cast<const char*>(data), size);
    fuzz::refusals_only([&] { check_identity(image); });
    return 0;
}
