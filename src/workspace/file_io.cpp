/*
 * Reads and writes whole buffers in bounded parts, and write_file puts the write loop between
 * opening a file and a checked close.
 */
#include "workspace/file_io.h"

#include <algorithm>
#include <fstream>

namespace tessarwick {

bool read_in_parts(std::istream& in, std::string& buffer, std::size_t largest) {
    for (std::size_t done = 0; done < buffer.size();) {
        const std::size_t count = std::min(buffer.size() - done, largest);
        in.read(buffer.data() + done, static_cast<std::streamsize>(count));
        // A short part ends the read; bytes already stored stay in buffer, whose size is
        // unchanged.
        if (in.gcount() != static_cast<std::streamsize>(count)) return false;
        done += count;
    }
    return true;
}

void write_in_parts(std::ostream& out, std::string_view data, std::size_t largest) {
    // Empty data skips the loop, so write_file then leaves an empty file.
    for (std::size_t done = 0; done < data.size() && out;) {
        const std::size_t count = std::min(data.size() - done, largest);
        out.write(data.data() + done, static_cast<std::streamsize>(count));
        done += count;
    }
}

bool write_file(const std::filesystem::path& path, std::string_view data) {
    // Checked before the open, which would already truncate.
    if (path.native().find(std::filesystem::path::value_type{}) != std::filesystem::path::string_type::npos) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    write_in_parts(out, data);
    out.close();
    return !out.fail();
}

}  // namespace tessarwick
