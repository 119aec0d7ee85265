/*
** What both SHA-256 back ends share: the digest in hex, and the one-shot form.
*/
#include "platform/sha256.h"

namespace tessarwick::platform {

std::string Sha256::finish_hex() {
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : finish()) {
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 0xF]);
    }
    return hex;
}

std::string sha256_hex(std::string_view bytes) {
    Sha256 hash;
    hash.update(bytes);
    return hash.finish_hex();
}

}  // namespace tessarwick::platform
