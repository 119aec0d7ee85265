/*
** Metadata text: "key=value" lines with no comments, sections, quoting or
** trimming. Nothing in the text is an error; a bad value only matters where
** a reader interprets it.
*/
#include "package/metadata.h"

namespace tessarwick {

Metadata parse_metadata(std::string_view text) {
    Metadata metadata;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        metadata.insert_or_assign(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
    }
    return metadata;
}

std::string read_value(const Metadata& metadata, std::string_view key, std::string_view fallback) {
    const auto found = metadata.find(key);
    return std::string(found == metadata.end() ? fallback : std::string_view(found->second));
}

bool parse_bool(std::string_view value, bool fallback) {
    return value == "1" || value == "true" || value == "yes" || value == "on" ? true : fallback;
}

}  // namespace tessarwick
