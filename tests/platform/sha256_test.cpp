/*
 * Checks SHA-256 digests against fixed hex strings by two routes: sha256_hex over a whole message,
 * and a Sha256 object fed by several update calls and closed by finish_hex.
 */
#include "platform/sha256.h"
#include "sha256_vectors.h"

#include <gtest/gtest.h>

namespace tessarwick::platform {
namespace {

TEST(Sha256, PublishedVectors) {
    for (const test::Sha256Vector& vector : test::published_sha256_vectors()) {
        SCOPED_TRACE(vector.name);
        EXPECT_EQ(sha256_hex(vector.message), vector.digest);
    }
}

// Padding adds one marker byte and an 8-byte length, so 55 + 1 + 8 = 64 just fills a block, while
// 56 bytes need 65 and spill into a second.
TEST(Sha256, PaddingBoundaries) {
    const struct {
        const char* name;
        std::string message;
        const char* digest;
    } cases[] = {
        {"55 bytes: length fits the block", std::string(55, 'a'),
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {"56 bytes: length needs a block more", std::string(56, 'a'),
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {"64 bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sha256_hex(c.message), c.digest);
    }
}

TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
    std::string message;
    for (int round = 0; round < 3; ++round) {
        for (int byte = 0; byte < 256; ++byte) message.push_back(static_cast<char>(byte));
    }
    const std::string whole = "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363";
    // Stops here if the one-call digest is wrong, before 131 rounds repeat the failure.
    ASSERT_EQ(sha256_hex(message), whole);
    // Moves both cuts over the block ends at 64 and 128; at first = 60 the 7-byte piece covers
    // bytes 60 to 66. Round 0 starts with an empty update.
    for (std::size_t first = 0; first <= 130; ++first) {
        SCOPED_TRACE(first);
        Sha256 hash;
        hash.update(std::string_view(message).substr(0, first));
        hash.update(std::string_view(message).substr(first, 7));
        hash.update(std::string_view(message).substr(first + 7));
        EXPECT_EQ(hash.finish_hex(), whole);
    }
}

}  // namespace
}  // namespace tessarwick::platform
