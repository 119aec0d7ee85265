/*
** Sha256 on OpenSSL's libcrypto (EVP), which picks the processor's SHA
** instructions at run time.
**
** libcrypto is initialised without a configuration file. On first use it
** would otherwise read the system's openssl.cnf, or whatever OPENSSL_CONF
** names, and a configuration that asks for a FIPS provider (or any
** provider or default property this build lacks) would make SHA-256
** unavailable. The tool needs the default provider alone, which
** libcrypto loads by itself.
*/
#include "platform/sha256.h"

#include "platform/failure.h"
#include "platform/platform_texts.h"

#include <openssl/crypto.h>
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

// Once, before any other call into libcrypto: its first initialisation is
// the one that counts.
int initialise_without_configuration() {
    static const int status = OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
    return status;
}

}  // namespace

Sha256::Sha256() {
    check(initialise_without_configuration(), "OPENSSL_init_crypto");
    state_ = std::make_unique<State>();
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
