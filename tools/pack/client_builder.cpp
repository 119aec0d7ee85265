/*
** Inputs are copied through a fixed buffer, never loaded whole, so building
** a client of any size takes the same small amount of memory.
*/
#include "client_builder.h"

#include "package/container_format.h"
#include "package_layout.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace tessarwick::pack {
namespace {

// Writes a client front to back in one pass: the stub, the package header, the metadata, each
// entry's head and bytes, then a trailer giving the package's offset and length. build_client
// directs this at a temporary file and renames it only once the stream has closed without error.
constexpr std::size_t kCopyBuffer = 1 << 20;

std::uint64_t copy_file_into(std::ofstream& out, const std::filesystem::path& source) {
    std::ifstream in(source, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + source.u8string());
    std::vector<char> buffer(kCopyBuffer);
    std::uint64_t copied = 0;
    // The last read usually comes up short and ends the loop, yet its gcount bytes are still
    // written: 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.write(buffer.data(), in.gcount());
        copied += static_cast<std::uint64_t>(in.gcount());
    }
    // Reaching the end sets failbit as well as eofbit, so only badbit tells a read error from a
    // normal finish.
    if (in.bad()) throw std::runtime_error("cannot read " + source.u8string());
    return copied;
}

void write_client(std::ofstream& out, const ClientSpec& spec) {
    const std::uint64_t package_offset = copy_file_into(out, spec.stub);
    const std::uint64_t metadata_length = std::filesystem::file_size(spec.metadata);
    out << encode_header(static_cast<std::uint32_t>(spec.entries.size()), metadata_length);
    std::uint64_t package_length = kHeaderSize + copy_file_into(out, spec.metadata);

    for (const EntrySource& entry : spec.entries) {
        const std::uint64_t size = std::filesystem::file_size(entry.path);
        const std::string head = encode_entry_head(entry.name, size);
        out << head;
        // The head already states the size, so a different byte count would put every later entry
        // out of step.
        if (copy_file_into(out, entry.path) != size) {
            throw std::runtime_error(entry.path.u8string() + " changed while it was being packed");
        }
        package_length += head.size() + size;
    }
    out << encode_trailer(package_offset, package_length);
}

}  // namespace

void build_client(const ClientSpec& spec) {
    std::filesystem::path temporary = spec.output;
    temporary += ".partial";
    try {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temporary.u8string());
        write_client(out, spec);
        // Closing flushes what is still buffered, and a failed write anywhere earlier keeps the
        // stream failed, so this one check covers them all.
        out.close();
        if (out.fail()) throw std::runtime_error("cannot write " + temporary.u8string());
        std::filesystem::rename(temporary, spec.output);
    } catch (...) {
        // With an error code, a failed removal does not throw and the original exception is the
        // one passed on.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

}  // namespace tessarwick::pack
