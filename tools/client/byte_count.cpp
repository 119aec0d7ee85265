#include "client/byte_count.h"

namespace tessarwick::client {

std::string byte_count(std::uint64_t bytes) {
    std::string digits = std::to_string(bytes);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace tessarwick::client
