/*
** Folding the carries once at the end gives the same 16 bits as folding
** them after every word: both keep the sum's value modulo 0xFFFF, and
** neither turns a sum that is not zero into zero. Each byte counts at its
** weight in its word (even file offsets low, odd ones high), so a piece may
** end in the middle of a word; the field's bytes are taken out again.
*/
#include "pe/pe_checksum.h"

namespace tessarwick::pack {

void PeChecksum::add(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::uint64_t even = 0;  // bytes at even and odd indexes of the piece,
    std::uint64_t odd = 0;   // summed apart in a loop the compiler vectorises
    std::size_t i = 0;
    for (; i + 1 < size; i += 2) {
        even += data[i];
        odd += data[i + 1];
    }
    if (i < size) even += data[i];
    sum += length % 2 == 0 ? even + (odd << 8) : (even << 8) + odd;
    for (std::uint64_t at = field_offset; at < field_offset + 4; ++at) {
        if (at >= length && at - length < size) sum -= std::uint64_t{data[at - length]} << (8 * (at % 2));
    }
    length += size;
}

std::uint32_t PeChecksum::value() const {
    std::uint64_t folded = sum;
    while (folded > 0xFFFF) folded = (folded & 0xFFFF) + (folded >> 16);
    return static_cast<std::uint32_t>(folded + length);
}

std::uint32_t pe_checksum(std::string_view bytes, std::uint64_t checksum_offset) {
    PeChecksum checksum{checksum_offset};
    checksum.add(bytes);
    return checksum.value();
}

}  // namespace tessarwick::pack
