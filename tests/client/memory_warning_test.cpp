/*
 * Checks what memory_warning says for a client's size: nothing up to and including 2 GiB, and
 * above that one sentence giving the size in GiB and in bytes, in English or Chinese.
 */
#include "client/checks/memory_warning.h"

#include <gtest/gtest.h>

namespace tessarwick::client {
namespace {

TEST(MemoryWarning, ClientsAbove2GiBSayWhatPlayersNeed) {
    // The shift starts from a 64-bit one because the table multiplies the result: 1'000 * kGiB is
    // 1,073,741,824,000, far beyond 32 bits.
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    const struct {
        std::uint64_t size;
        // The GiB figure is rounded up to a tenth: 2 GiB and one byte gives 2.1, and 4,302,744,002
        // bytes, about 4.007 GiB, gives 4.1. An exact 3 GiB stays 3.0.
        const char* warning;
    } cases[] = {
        {1'000'000, ""},
        {2 * kGiB, ""},
        {2 * kGiB + 1, "players need about 2.1 GiB of free memory to start this client: the launcher holds the "
                       "whole client (2,147,483,649 bytes) in memory"},
        {3 * kGiB, "players need about 3.0 GiB of free memory to start this client: the launcher holds the whole "
                   "client (3,221,225,472 bytes) in memory"},
        {4'302'744'002, "players need about 4.1 GiB of free memory to start this client: the launcher holds the "
                        "whole client (4,302,744,002 bytes) in memory"},
        {1'000 * kGiB, "players need about 1000.0 GiB of free memory to start this client: the launcher holds the "
                       "whole client (1,073,741,824,000 bytes) in memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(memory_warning(c.size).text(platform::Language::english), c.warning);
    }
    EXPECT_EQ(memory_warning(4'302'744'002).text(platform::Language::chinese),
              "玩家需要约 4.1 GiB 的可用内存才能启动这个客户端：启动器会把整个客户端（4,302,744,002 字节）读入内存");
}

}  // namespace
}  // namespace tessarwick::client
