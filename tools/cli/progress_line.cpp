/*
** The line is redrawn with a carriage return and erased with spaces, the
** two things every terminal understands; small work shows no line at all.
*/
#include "cli/progress_line.h"

#include <cstdio>
#include <memory>

namespace tessarwick::cli {
namespace {

constexpr std::uint64_t kWorthShowing = std::uint64_t{64} << 20;

std::string size_text(std::uint64_t bytes) {
    char text[32];
    if (bytes < (std::uint64_t{1} << 30)) {
        std::snprintf(text, sizeof text, "%llu MiB", static_cast<unsigned long long>(bytes >> 20));
    } else {
        std::snprintf(text, sizeof text, "%.1f GiB", static_cast<double>(bytes) / (1u << 30));
    }
    return text;
}

}  // namespace

client::ProgressReport progress_line(std::ostream& terminal, std::string label) {
    auto last_percent = std::make_shared<int>(-1);
    return [&terminal, label = std::move(label), last_percent](std::uint64_t done, std::uint64_t total) {
        if (total < kWorthShowing) return;
        const std::string line = label + ": ";
        if (done >= total) {
            if (*last_percent >= 0) terminal << '\r' << std::string(line.size() + 24, ' ') << '\r' << std::flush;
            *last_percent = -1;
            return;
        }
        const int percent = static_cast<int>(done * 100 / total);
        if (percent == *last_percent) return;
        *last_percent = percent;
        terminal << '\r' << line << percent << "% of " << size_text(total) << std::flush;
    };
}

}  // namespace tessarwick::cli
