#include "workspace/file_output.h"

#include <fstream>

namespace tessarwick {

bool write_file(const std::filesystem::path& path, std::string_view data) {
    if (path.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    out.close();
    return !out.fail();
}

}  // namespace tessarwick
