/*
** The sum is kept modulo 0xFFFF: 0x10000 is 1 modulo 0xFFFF, so folding
** the carries back in, whenever it is done, keeps that value, and never
** turns a sum that is not zero into zero. The same congruence lets a piece
** be summed in wider words, each worth its 16-bit words: 32-bit words in
** the 64-bit lanes of two AVX2 registers where the processor has them
** (asked at run time), else of two SSE2 registers (every x86-64
** processor), 64-bit words with every carry out of 64 bits worth 1
** elsewhere and for the last bytes. A piece that starts at an odd
** file offset has every byte at the other weight in its word; its folded
** sum is then multiplied by 0x100, which modulo 0xFFFF swaps its two
** bytes. The checksum field's bytes count as zero, so a piece is summed
** around them.
*/
#include "pe/pe_checksum.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TW_CHECKSUM_AVX2 1
#endif

namespace tessarwick::pe {
namespace {

std::uint64_t fold(std::uint64_t sum) {
    while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
    return sum;
}

// Compilers turn this into one load on little-endian machines.
std::uint64_t load_u64(const unsigned char* at) {
    return std::uint64_t{at[0]} | std::uint64_t{at[1]} << 8 | std::uint64_t{at[2]} << 16 | std::uint64_t{at[3]} << 24 |
           std::uint64_t{at[4]} << 32 | std::uint64_t{at[5]} << 40 | std::uint64_t{at[6]} << 48 |
           std::uint64_t{at[7]} << 56;
}

// A lane adds at most 2^29 words of 2^32 - 1 per gibibyte, so rounds of
// up to a gibibyte cannot overflow it.
constexpr std::size_t kMostPerRound = std::size_t{1} << 30;

#if defined(TW_CHECKSUM_AVX2)
// As folded_sum_of_blocks below, with whole 64-byte blocks.
__attribute__((target("avx2"))) std::uint64_t folded_sum_of_wide_blocks(const unsigned char* data, std::size_t size,
                                                                        std::size_t& done) {
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t folded = 0;
    for (done = 0; size - done >= 64;) {
        const std::size_t end = done + std::min(kMostPerRound, (size - done) / 64 * 64);
        __m256i low = zero;
        __m256i high = zero;
        for (; done < end; done += 64) {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + done));
            const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + done + 32));
            low = _mm256_add_epi64(
                low, _mm256_add_epi64(_mm256_unpacklo_epi32(first, zero), _mm256_unpacklo_epi32(second, zero)));
            high = _mm256_add_epi64(
                high, _mm256_add_epi64(_mm256_unpackhi_epi32(first, zero), _mm256_unpackhi_epi32(second, zero)));
        }
        std::uint64_t lanes[8];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), low);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes + 4), high);
        for (const std::uint64_t lane : lanes) folded = fold(folded + fold(lane));
    }
    return folded;
}
#endif

#if defined(__SSE2__)
// The 32-bit words of whole 32-byte blocks, folded; `done` is set to the
// bytes taken.
std::uint64_t folded_sum_of_blocks(const unsigned char* data, std::size_t size, std::size_t& done) {
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t folded = 0;
    for (done = 0; size - done >= 32;) {
        const std::size_t end = done + std::min(kMostPerRound, (size - done) / 32 * 32);
        __m128i low = zero;
        __m128i high = zero;
        for (; done < end; done += 32) {
            const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + done));
            const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + done + 16));
            low = _mm_add_epi64(low, _mm_add_epi64(_mm_unpacklo_epi32(first, zero), _mm_unpacklo_epi32(second, zero)));
            high = _mm_add_epi64(high, _mm_add_epi64(_mm_unpackhi_epi32(first, zero), _mm_unpackhi_epi32(second, zero)));
        }
        std::uint64_t lanes[4];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes + 2), high);
        for (const std::uint64_t lane : lanes) folded = fold(folded + fold(lane));
    }
    return folded;
}
#endif

// The bytes as 16-bit little-endian words from the first one, an odd last
// byte as a word of its own, summed and folded.
std::uint64_t folded_sum(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::uint64_t sum = 0;
    std::uint64_t carries = 0;
    std::size_t i = 0;
#if defined(TW_CHECKSUM_AVX2)
    if (__builtin_cpu_supports("avx2")) sum = folded_sum_of_wide_blocks(data, bytes.size(), i);
#endif
#if defined(__SSE2__)
    std::size_t taken = 0;
    sum = fold(sum + folded_sum_of_blocks(data + i, bytes.size() - i, taken));
    i += taken;
#endif
    for (; i + 8 <= bytes.size(); i += 8) {
        const std::uint64_t word = load_u64(data + i);
        sum += word;
        carries += sum < word ? 1 : 0;
    }
    std::uint64_t tail = 0;
    for (; i < bytes.size(); ++i) tail |= std::uint64_t{data[i]} << (8 * (i % 8));
    sum += tail;
    carries += sum < tail ? 1 : 0;
    return fold(fold(sum) + carries);
}

void add_words(PeChecksum& checksum, std::string_view bytes) {
    std::uint64_t piece = folded_sum(bytes);
    if (checksum.length % 2 != 0) piece = (piece & 0xFF) << 8 | piece >> 8;
    checksum.sum += piece;
    checksum.length += bytes.size();
}

}  // namespace

void PeChecksum::add(std::string_view bytes) {
    const std::uint64_t field_end = field_offset + 4;
    if (length >= field_end || field_offset >= length + bytes.size()) {
        add_words(*this, bytes);
        return;
    }
    const std::size_t before = field_offset > length ? static_cast<std::size_t>(field_offset - length) : 0;
    const std::size_t after = static_cast<std::size_t>(std::min<std::uint64_t>(field_end - length, bytes.size()));
    add_words(*this, bytes.substr(0, before));
    length += after - before;
    add_words(*this, bytes.substr(after));
}

std::uint32_t PeChecksum::value() const {
    return static_cast<std::uint32_t>(fold(sum) + length);
}

std::uint32_t pe_checksum(std::string_view bytes, std::uint64_t checksum_offset) {
    PeChecksum checksum{checksum_offset};
    checksum.add(bytes);
    return checksum.value();
}

}  // namespace tessarwick::pe
