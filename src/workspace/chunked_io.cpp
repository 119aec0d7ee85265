/*
 * Moves a whole buffer through a stream by advancing an offset in parts of at most largest bytes,
 * which must not be 0 or the offset would stand still.
 */
#include "workspace/chunked_io.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace tessarwick {

bool read_in_parts(std::istream& in, std::string& buffer, std::size_t largest) {
    for (std::size_t done = 0; done < buffer.size();) {
        // With 10 bytes and largest 4, the parts are 4, 4 and 2.
        const std::size_t count = std::min(buffer.size() - done, largest);
        in.read(buffer.data() + done, static_cast<std::streamsize>(count));
        if (in.gcount() != static_cast<std::streamsize>(count)) return false;
        done += count;
    }
    return true;
}

void write_in_parts(std::ostream& out, std::string_view data, std::size_t largest) {
    for (std::size_t done = 0; done < data.size() && out;) {
        const std::size_t count = std::min(data.size() - done, largest);
        out.write(data.data() + done, static_cast<std::streamsize>(count));
        done += count;
    }
}

}  // namespace tessarwick
