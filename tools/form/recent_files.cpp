/*
** Paths are compared as Windows compares file names: one path in another
** letter case is the same file.
*/
#include "form/recent_files.h"

#include "package/wide_text.h"
#include "platform/file_name_case.h"

#include <algorithm>

namespace tessarwick::form {

void remember_recent(std::vector<std::filesystem::path>& recent, const std::filesystem::path& path, std::size_t limit) {
    const wide_string name = utf8_to_wide(path.lexically_normal().u8string());
    const auto same_file = [&](const std::filesystem::path& other) {
        return platform::same_file_name(utf8_to_wide(other.lexically_normal().u8string()), name);
    };
    recent.erase(std::remove_if(recent.begin(), recent.end(), same_file), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > limit) recent.resize(limit);
}

}  // namespace tessarwick::form
