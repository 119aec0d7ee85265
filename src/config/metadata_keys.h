/*
** Every metadata key the launcher reads, with its kind and its default at
** each place that reads it. One key may have different defaults in
** different places (agent_name names no agent in the classic launch but
** tessarwick-agent.exe everywhere else), so each place has a column of its
** own; a place that does not read a key has none. The rows are in the order of the [client]
** section of client.generated.ini, which writes every key.
**
** The launcher reads every setting through read_setting; the tool derives
** its list of known keys, its checks of switches and version texts (by
** kind), its starter file and the Builder's form from this table, so a key
** or a default is changed here and nowhere else.
**
** To add a key: its MetadataKey and its row in kMetadataKeys, where the
** [client] section is to write it, with its kind and a default in the
** column of each place that reads it (through read_setting, at that place);
** its row in the key table of docs/metadata.md, which the unit test
** MetadataKeys.TheDocumentedTableIsTheKeyTable compares with this one; its
** place in the form's order (kFormOrder, tools/form/form_keys.h) and its
** field in the Builder's field table (tools/builder/field_table.h), or its
** name in kKeysWithoutField there, edited under "Other keys": neither
** compiles until the key is in one or the other; its lines in the starter
** file (tools/client/projects/starter_metadata.cpp), where the unit test
** Init.TheStarterHoldsEveryKeyButThreeAtTheValueItHasWhenAbsent misses it.
*/
#pragma once

#include "package/metadata.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessarwick {

// The places of the run that read settings, each with its own defaults.
enum class ReadPlace {
    mode_selection,  // native_mode, and the agent the native mode needs
    classic_launch,  // the classic sequence and its programs
    native_window,   // the native window and its agent
    run_folder,      // the name of the run's workspace folder
    runtime_config,  // the copy in client.generated.ini (the last)
};
inline constexpr std::size_t kReadPlaceCount = static_cast<std::size_t>(ReadPlace::runtime_config) + 1;

enum class MetadataKey {
    native_mode,
    product_name,
    version,
    company_name,
    file_description,
    copyright,
    original_filename,
    internal_name,
    launcher_name,
    shield_name,
    agent_name,
    agent_enabled,
    output_name,
    launch_order,
    launcher_args,
    shield_args,
    shield_wait_ms,
    cleanup,
    nodes,  // the last
};

// A key's default at one place, or none where the place does not read it.
class KeyDefault {
public:
    constexpr KeyDefault() = default;
    constexpr KeyDefault(const char* text) : read_(true), text_(text) {}

    constexpr bool read() const { return read_; }
    constexpr std::string_view text() const { return text_; }

private:
    bool read_ = false;
    std::string_view text_;
};

// How a key's value is read, where keys of one kind are read alike.
enum class KeyKind {
    text,    // as it is
    on_off,  // a truth word (parse_bool) or anything else for false
    shown,   // a text of the client's version information, which Windows shows in its properties
};

inline constexpr KeyDefault kUnread{};
inline constexpr const char* kDefaultProductName = "Tessarwick";
inline constexpr const char* kDefaultAgentName = "tessarwick-agent.exe";

// The two launch orders: the classic launch starts the game launcher first
// for exactly kLauncherFirst, and the shield program first for any other text.
inline constexpr const char* kShieldFirst = "shield,launcher";
inline constexpr const char* kLauncherFirst = "launcher,shield";

struct MetadataKeyRow {
    MetadataKey key;
    std::string_view name;
    KeyKind kind;
    KeyDefault at[kReadPlaceCount];  // by ReadPlace
};

// clang-format off
inline constexpr MetadataKeyRow kMetadataKeys[] = {
    //                                                                    mode selection     classic launch     native window        run folder           client.generated.ini
    {MetadataKey::native_mode,       "native_mode",       KeyKind::on_off,  {"",                kUnread,           kUnread,             kUnread,             "false"}},
    {MetadataKey::product_name,      "product_name",      KeyKind::text,    {kUnread,           kUnread,           kDefaultProductName, kDefaultProductName, kDefaultProductName}},
    {MetadataKey::version,           "version",           KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             "1.0.0"}},
    {MetadataKey::company_name,      "company_name",      KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             "Tessarwick"}},
    {MetadataKey::file_description,  "file_description",  KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             "Tessarwick client"}},
    {MetadataKey::copyright,         "copyright",         KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             ""}},
    {MetadataKey::original_filename, "original_filename", KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             "Tessarwick.Launcher.exe"}},
    {MetadataKey::internal_name,     "internal_name",     KeyKind::shown,   {kUnread,           kUnread,           kUnread,             kUnread,             "Tessarwick.Launcher"}},
    {MetadataKey::launcher_name,     "launcher_name",     KeyKind::text,    {kUnread,           "launcher.exe",    kUnread,             kUnread,             "launcher.exe"}},
    {MetadataKey::shield_name,       "shield_name",       KeyKind::text,    {kUnread,           "shield.exe",      kUnread,             kUnread,             "shield.exe"}},
    {MetadataKey::agent_name,        "agent_name",        KeyKind::text,    {kDefaultAgentName, "",                kDefaultAgentName,   kUnread,             kDefaultAgentName}},
    {MetadataKey::agent_enabled,     "agent_enabled",     KeyKind::on_off,  {kUnread,           "",                kUnread,             kUnread,             "false"}},
    {MetadataKey::output_name,       "output_name",       KeyKind::text,    {kUnread,           kUnread,           kUnread,             kUnread,             "Tessarwick.Client.exe"}},
    {MetadataKey::launch_order,      "launch_order",      KeyKind::text,    {kUnread,           kShieldFirst,      kUnread,             kUnread,             kShieldFirst}},
    {MetadataKey::launcher_args,     "launcher_args",     KeyKind::text,    {kUnread,           "",                kUnread,             kUnread,             ""}},
    {MetadataKey::shield_args,       "shield_args",       KeyKind::text,    {kUnread,           "",                kUnread,             kUnread,             ""}},
    {MetadataKey::shield_wait_ms,    "shield_wait_ms",    KeyKind::text,    {kUnread,           "",                kUnread,             kUnread,             "500"}},
    {MetadataKey::cleanup,           "cleanup",           KeyKind::on_off,  {kUnread,           "",                "",                  kUnread,             "false"}},
    {MetadataKey::nodes,             "nodes",             KeyKind::text,    {kUnread,           kUnread,           kUnread,             kUnread,             "127.0.0.1"}},
};
// clang-format on

// Besides the keys above, every key that begins with this prefix is a route
// entry, read only by client.generated.ini's route sections (no default:
// no such key, no route).
inline constexpr std::string_view kRoutePrefix = "route.";

constexpr bool is_route_key(std::string_view key) {
    return key.substr(0, kRoutePrefix.size()) == kRoutePrefix;
}

namespace metadata_keys_detail {

constexpr bool rows_follow_the_keys() {
    for (std::size_t i = 0; i < std::size(kMetadataKeys); ++i) {
        if (kMetadataKeys[i].key != static_cast<MetadataKey>(i)) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kMetadataKeys[j].name == kMetadataKeys[i].name) return false;
        }
    }
    return std::size(kMetadataKeys) == static_cast<std::size_t>(MetadataKey::nodes) + 1;
}
static_assert(rows_follow_the_keys(), "one row per MetadataKey, in the order of the enumeration, each its own name");

}  // namespace metadata_keys_detail

constexpr const MetadataKeyRow& key_row(MetadataKey key) {
    return kMetadataKeys[static_cast<std::size_t>(key)];
}

constexpr std::string_view key_name(MetadataKey key) {
    return key_row(key).name;
}

constexpr KeyDefault default_at(MetadataKey key, ReadPlace place) {
    return key_row(key).at[static_cast<std::size_t>(place)];
}

// The key of that exact name (route entries are not among them).
constexpr std::optional<MetadataKey> metadata_key(std::string_view name) {
    for (const MetadataKeyRow& row : kMetadataKeys) {
        if (row.name == name) return row.key;
    }
    return std::nullopt;
}

// read_value with the key's name and its default at `place`. Throws
// std::logic_error when `place` does not read `key`: the table must say so
// first.
std::string read_setting(const Metadata& metadata, MetadataKey key, ReadPlace place);

}  // namespace tessarwick
