/*
 * Turns metadata text into the values the classic launch acts on. read_classic_settings fetches
 * each key with its classic_launch default, then converts the switches, the launch order and the
 * pause. The pause goes through parse_shield_wait_ms, which puts a default worked out at compile
 * time in place of unusable text. No function here keeps state between calls.
 */
#include "app/classic_settings.h"

#include "config/metadata_keys.h"

#include <cstdint>
#include <limits>

namespace tessarwick {
namespace {

// The decimal number `digits` holds; the key table's defaults are plain ones.
constexpr std::uint32_t decimal(std::string_view digits) {
    std::uint32_t value = 0;
    for (const char digit : digits) value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    return value;
}

// An unusable pause falls back to the pause written when the key is absent.
constexpr std::uint32_t kDefaultPauseMs =
    decimal(default_at(MetadataKey::shield_wait_ms, ReadPlace::runtime_config).text());

bool is_c_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::optional<std::uint32_t> requested_shield_wait_ms(std::string_view value) {
    std::size_t pos = 0;
    while (pos < value.size() && is_c_space(value[pos])) ++pos;

    bool negative = false;
    if (pos < value.size() && (value[pos] == '+' || value[pos] == '-')) negative = value[pos++] == '-';

    const std::size_t digits_start = pos;
    // The negative limit is one larger, 2147483648 against 2147483647, so the int32 minimum still
    // counts as usable. The negation is done in 64 bits because int32 cannot hold its result.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; pos < value.size() && value[pos] >= '0' && value[pos] <= '9'; ++pos) {
        magnitude = magnitude * 10 + (value[pos] - '0');
        // Checked after every digit, so the magnitude stays far inside int64 however long the text
        // is.
        if (magnitude > limit) return std::nullopt;
    }
    // No digits, as in "-", or anything after them, as in "500ms" or "500 ", makes the value
    // unusable.
    if (pos == digits_start || pos != value.size()) return std::nullopt;
    // "-20" is usable and means no pause, so it gives 0 and not the fallback.
    return negative ? 0 : static_cast<std::uint32_t>(magnitude);
}

std::uint32_t parse_shield_wait_ms(std::string_view value) {
    return requested_shield_wait_ms(value).value_or(kDefaultPauseMs);
}

bool agent_requested(const ClassicSettings& settings) {
    return settings.agent_enabled && !settings.agent_name.empty();
}

ClassicSettings read_classic_settings(const Metadata& metadata) {
    const auto read = [&](MetadataKey key) { return read_setting(metadata, key, ReadPlace::classic_launch); };
    ClassicSettings settings;
    settings.launcher_name = read(MetadataKey::launcher_name);
    settings.shield_name = read(MetadataKey::shield_name);
    settings.launcher_args = read(MetadataKey::launcher_args);
    settings.shield_args = read(MetadataKey::shield_args);
    // The comparison is exact: a space after the comma or a capital letter leaves the shield
    // first.
    settings.launcher_first = read(MetadataKey::launch_order) == kLauncherFirst;
    settings.pause_ms = parse_shield_wait_ms(read(MetadataKey::shield_wait_ms));
    settings.cleanup = parse_bool(read(MetadataKey::cleanup), false);
    settings.agent_name = read(MetadataKey::agent_name);
    settings.agent_enabled = parse_bool(read(MetadataKey::agent_enabled), false);
    return settings;
}

}  // namespace tessarwick
