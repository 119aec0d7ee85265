/*
** The line is redrawn with a carriage return and erased with spaces, the
** two things every terminal understands; small work shows no line at all.
*/
#include "cli/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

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

client::ProgressReport progress_line(std::ostream& terminal, platform::Language language, Text label) {
    struct Shown {
        int percent = -1;
        std::size_t length = 0;  // in bytes, at least as many as the columns the line takes
    };
    auto shown = std::make_shared<Shown>();
    return [&terminal, language, label, shown](std::uint64_t done, std::uint64_t total) {
        if (total < kWorthShowing) return;
        if (done >= total) {
            if (shown->percent >= 0) terminal << '\r' << std::string(shown->length, ' ') << '\r' << std::flush;
            shown->percent = -1;
            return;
        }
        const int percent = static_cast<int>(done * 100 / total);
        if (percent == shown->percent) return;
        const std::string line =
            platform::Message(Text::progress, {label, std::to_string(percent), size_text(total)}).text(language);
        terminal << '\r' << line << std::flush;
        shown->percent = percent;
        shown->length = std::max(shown->length, line.size());
    };
}

}  // namespace tessarwick::cli
