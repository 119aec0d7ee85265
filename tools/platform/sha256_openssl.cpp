/*
** Sha256 on OpenSSL's libcrypto (EVP), which picks the processor's SHA
** instructions at run time.
*/
#include "platform/sha256.h"

#include "platform/failure.h"
#include "platform/platform_texts.h"

#include <openssl/evp.h>

namespace tessarwick::platform {

struct Sha256::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

namespace {

void check(int status, const char* step) {
    if (status != 1) throw Failure(Text::hash_failed, {"OpenSSL", step});
}

}  // namespace

Sha256::Sha256() : state_(std::make_unique<State>()) {
    if (state_->context == nullptr) throw Failure(Text::hash_failed, {"OpenSSL", "EVP_MD_CTX_new"});
    check(EVP_DigestInit_ex(state_->context, EVP_sha256(), nullptr), "EVP_DigestInit_ex");
}

Sha256::~Sha256() = default;

void Sha256::update(std::string_view bytes) {
    check(EVP_DigestUpdate(state_->context, bytes.data(), bytes.size()), "EVP_DigestUpdate");
}

std::array<unsigned char, 32> Sha256::finish() {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    check(EVP_DigestFinal_ex(state_->context, digest.data(), &length), "EVP_DigestFinal_ex");
    if (length != digest.size()) throw Failure(Text::hash_failed, {"OpenSSL", "digest length"});
    return digest;
}

}  // namespace tessarwick::platform
