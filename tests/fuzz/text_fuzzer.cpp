/*
** Fuzz target for the text path: the input is a metadata text. It is
** parsed, rendered into client.generated.ini in memory (the "[client]"
** section and the route sections), turned into a run folder name and into
** the classic settings, and converted to UTF-16 as every Windows call
** receives it.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise that the rest of the run relies on.
*/
#include "app/classic_settings.h"
#include "config/runtime_config.h"
#include "package/metadata.h"
#include "package/utf8_decode.h"
#include "package/wide_text.h"
#include "workspace/run_folder_name.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

using tessarwick::wide_string;

constexpr std::uint32_t kProcessId = 4242;

// The run folder is one path component, whatever the product name holds.
void check_folder_name(const wide_string& name) {
    const wide_string reserved{'"', '*', '/', ':', '<', '>', '?', '\\', '|'};
    if (name.find_first_of(reserved) != wide_string::npos) std::abort();
}

// Lenient decoding never grows the text beyond one unit per byte, and
// where strict decoding accepts the text the two agree.
void check_conversion(std::string_view text) {
    const wide_string lenient = tessarwick::utf8_to_wide(text);
    if (lenient.size() > text.size()) std::abort();
    try {
        if (tessarwick::decode_utf8_strict(text) != lenient) std::abort();
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const tessarwick::Metadata metadata = tessarwick::parse_metadata(text);
        const std::string config = tessarwick::render_runtime_config(metadata);
        if (config.compare(0, 9, "[client]\n") != 0 || config.back() != '\n') std::abort();
        check_folder_name(tessarwick::run_folder_name(metadata, kProcessId));
        tessarwick::read_classic_settings(metadata);
        check_conversion(text);
    } catch (const std::exception&) {
    }
    return 0;
}
