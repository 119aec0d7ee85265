#include "client/text/byte_count.h"

#include "client/text/client_texts.h"

#include <string>

namespace tessarwick::client {

platform::Message byte_count(std::uint64_t bytes) {
    std::string digits = std::to_string(bytes);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return platform::Message(bytes == 1 ? Text::bytes_one : Text::bytes_many, {digits});
}

}  // namespace tessarwick::client
