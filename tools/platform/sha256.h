/*
** SHA-256 from the system's maintained crypto code (OpenSSL's libcrypto,
** Windows CNG), which uses the processor's SHA instructions where it has
** them. Fed in pieces, so that an entry of any size is hashed without being
** held in memory.
*/
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace tessarwick::platform {

class Sha256 {
public:
    // Throws a runtime error when the system's crypto code cannot start one.
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void update(std::string_view bytes);

    // The digest as 64 lower-case hex digits. Ends the hash: call it once.
    std::string finish_hex();

private:
    struct State;
    std::array<unsigned char, 32> finish();
    std::unique_ptr<State> state_;
};

std::string sha256_hex(std::string_view bytes);

}  // namespace tessarwick::platform
