/*
** Sha256 on Windows CNG (bcrypt.dll, part of every Windows since Vista),
** so the tool ships no crypto library of its own. BCryptHashData takes at
** most 4 GiB - 1 bytes at a time.
*/
#include "platform/sha256.h"

#include "platform/failure.h"
#include "platform/platform_texts.h"

#include <algorithm>
#include <cstdio>

#include <windows.h>

#include <bcrypt.h>

namespace tessarwick::platform {

// Hashes through two CNG handles that State owns: the constructor opens the algorithm and creates
// a hash on it, update feeds that hash and finish takes the digest. Failures go through check,
// which throws. If the constructor throws halfway, state_ is already built, so its destructor
// releases whichever handle was opened, the hash before its provider.
struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    ~State() {
        if (hash != nullptr) BCryptDestroyHash(hash);
        if (algorithm != nullptr) BCryptCloseAlgorithmProvider(algorithm, 0);
    }
};

namespace {

void check(NTSTATUS status, const char* step) {
    // An NTSTATUS is an error when its top bit is set, which makes it negative; success and
    // informational values pass.
    if (status < 0) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(status));
        throw Failure(Text::hash_failed, {"Windows CNG", std::string(step) + ", status " + code});
    }
}

}  // namespace

Sha256::Sha256() : state_(std::make_unique<State>()) {
    check(BCryptOpenAlgorithmProvider(&state_->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0),
          "BCryptOpenAlgorithmProvider");
    check(BCryptCreateHash(state_->algorithm, &state_->hash, nullptr, 0, nullptr, 0, 0), "BCryptCreateHash");
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
    // 1 GiB, so that a piece always fits a 32-bit ULONG: 2.5 GiB go in as 1, 1 and 0.5 GiB. Empty
    // input makes no call.
    constexpr std::size_t kMostPerCall = 0x40000000;
    for (std::size_t at = 0; at < bytes.size(); at += kMostPerCall) {
        const std::size_t piece = std::min(kMostPerCall, bytes.size() - at);
        auto* data = reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data() + at));
        check(BCryptHashData(state_->hash, data, static_cast<ULONG>(piece), 0), "BCryptHashData");
    }
}

std::array<unsigned char, 32> Sha256::finish() {
    std::array<unsigned char, 32> digest{};
    // The size passed must equal the hash's own length, 32 bytes for SHA-256, or the call fails.
    check(BCryptFinishHash(state_->hash, digest.data(), static_cast<ULONG>(digest.size()), 0), "BCryptFinishHash");
    return digest;
}

}  // namespace tessarwick::platform
