/*
 * Writes one file through write_in_parts and folds open, write and close failures into one bool.
 */
#include "workspace/file_output.h"

#include "workspace/chunked_io.h"

#include <fstream>

namespace tessarwick {

bool write_file(const std::filesystem::path& path, std::string_view data) {
    if (path.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    write_in_parts(out, data);
    // Closing flushes buffered bytes, so the stream's state is final only afterwards.
    out.close();
    return !out.fail();
}

}  // namespace tessarwick
