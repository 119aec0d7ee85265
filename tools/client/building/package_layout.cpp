#include "client/building/package_layout.h"

#include "package/container_format.h"
#include "pe/le_bytes.h"

namespace tessarwick::client {

void append_u32(std::string& out, std::uint32_t value) {
    pe::append_le(out, value, 4);
}

void append_u64(std::string& out, std::uint64_t value) {
    pe::append_le(out, value, 8);
}

std::string encode_header(std::uint32_t file_count, std::uint64_t metadata_length) {
    std::string out(kHeaderMagic);
    append_u32(out, kHeaderVersion);
    append_u32(out, file_count);
    append_u64(out, metadata_length);
    return out;
}

std::string encode_entry_head(std::string_view name, std::uint64_t data_length) {
    std::string out;
    append_u32(out, static_cast<std::uint32_t>(name.size()));
    append_u64(out, data_length);
    out.append(name);
    return out;
}

std::string encode_trailer(std::uint64_t package_offset, std::uint64_t package_length) {
    std::string out(kFooterMagic);
    append_u32(out, kTrailerVersion);
    append_u64(out, package_offset);
    append_u64(out, package_length);
    append_u32(out, 0);
    return out;
}

std::uint64_t trailer_package_offset(std::string_view file) {
    return pe::load_le(file, file.size() - kTrailerSize + kMagicSize + 4, 8);
}

}  // namespace tessarwick::client
