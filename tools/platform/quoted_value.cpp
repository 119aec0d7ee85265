/*
** Bytes, not characters, decide the cut: the length is known without
** decoding, and a cut only moves back to the start of a UTF-8 sequence.
*/
#include "platform/quoted_value.h"

namespace tessarwick::platform {
namespace {

constexpr std::size_t kKeptStart = 600;
constexpr std::size_t kKeptEnd = 200;

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The start of the UTF-8 sequence that holds byte `at`, or `at` itself
// when a stray byte starts no sequence within 3 bytes.
std::size_t sequence_start(std::string_view value, std::size_t at) {
    for (std::size_t back = 0; back < 4 && at >= back; ++back) {
        if (!is_continuation(value[at - back])) return at - back;
    }
    return at;
}

std::string shown_as(std::string_view part, std::string (*shown)(std::string_view)) {
    return shown == nullptr ? std::string(part) : shown(part);
}

}  // namespace

std::string quoted_value(std::string_view value, std::string (*shown)(std::string_view)) {
    if (value.size() <= kLongestQuoted) return "\"" + shown_as(value, shown) + "\"";
    const std::size_t start_end = sequence_start(value, kKeptStart);
    const std::size_t end_start = sequence_start(value, value.size() - kKeptEnd);
    return "\"" + shown_as(value.substr(0, start_end), shown) + "\xE2\x80\xA6" +
           shown_as(value.substr(end_start), shown) + "\" (" + std::to_string(value.size()) + " B)";
}

}  // namespace tessarwick::platform
