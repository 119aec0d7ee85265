#include "client/checks/memory_warning.h"

#include "client/text/byte_count.h"
#include "client/text/client_texts.h"

#include <cstdio>

namespace tessarwick::client {
namespace {

// In GiB to one decimal, rounded up: what is needed must not read as less.
std::string gib_rounded_up(std::uint64_t bytes) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const std::uint64_t tenths = (bytes * 10 + kGiB - 1) / kGiB;
    char text[32];
    std::snprintf(text, sizeof text, "%llu.%llu GiB", static_cast<unsigned long long>(tenths / 10),
                  static_cast<unsigned long long>(tenths % 10));
    return text;
}

}  // namespace

platform::Message memory_warning(std::uint64_t client_size) {
    if (client_size <= kMemoryWarningSize) return {};
    return platform::Message(Text::memory_warning, {gib_rounded_up(client_size), byte_count(client_size)});
}

}  // namespace tessarwick::client
