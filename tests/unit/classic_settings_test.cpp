/*
 * Pins how metadata values become the classic mode's settings, both for the pause alone and for
 * the whole set with its defaults.
 */
#include "app/classic_settings.h"

#include <gtest/gtest.h>

namespace tessarwick {
namespace {

// A number counts only if it fits a signed 32-bit integer and nothing follows it. Below zero it
// then becomes 0, so -2147483648 gives 0, while -2147483649 does not fit and falls back to 500.
TEST(ShieldWaitMs, ParsesLikeTheStandardConversion) {
    const struct {
        const char* value;
        std::uint32_t pause_ms;
    } cases[] = {
        {"1500", 1500},  {"0", 0},           {"-5", 0},           {"+700", 700},        {" \t700", 700},
        {"0500", 500},   {"15x", 500},       {"abc", 500},        {"", 500},            {"700 ", 500},
        {"+", 500},      {"-", 500},         {"+-1", 500},        {"0x10", 500},        {"2147483647", 2147483647},
        {"-2147483648", 0}, {"2147483648", 500}, {"-2147483649", 500}, {"99999999999999999999", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(parse_shield_wait_ms(c.value), c.pause_ms);
    }
}

TEST(ClassicSettings, DefaultsAndTheExactLaunchOrder) {
    const ClassicSettings defaults = read_classic_settings({});
    EXPECT_EQ(defaults.launcher_name, "launcher.exe");
    EXPECT_EQ(defaults.shield_name, "shield.exe");
    EXPECT_EQ(defaults.pause_ms, 500u);
    EXPECT_FALSE(defaults.launcher_first);
    EXPECT_FALSE(defaults.cleanup);
    EXPECT_FALSE(defaults.agent_enabled);
    EXPECT_EQ(defaults.agent_name, "");

    for (const char* order : {"launcher,shield"}) {
        EXPECT_TRUE(read_classic_settings({{"launch_order", order}}).launcher_first);
    }
    // The value must match byte for byte: a capital, an extra space or an empty value leaves
    // launcher_first false, just as an absent key does.
    for (const char* order : {"Launcher,Shield", "launcher, shield", "launcher;shield", "launcher,shield ", ""}) {
        SCOPED_TRACE(order);
        EXPECT_FALSE(read_classic_settings({{"launch_order", order}}).launcher_first);
    }
}

}  // namespace
}  // namespace tessarwick
