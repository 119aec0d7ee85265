/*
 * Gathers the native window's settings through one shared lookup; cleanup becomes true only for
 * exactly 1, true, yes or on, and otherwise stays false.
 */
#include "native/native_settings.h"

#include "config/metadata_keys.h"

namespace tessarwick {

NativeSettings read_native_settings(const Metadata& metadata) {
    const auto read = [&](MetadataKey key) { return read_setting(metadata, key, ReadPlace::native_window); };
    NativeSettings settings;
    settings.agent_name = read(MetadataKey::agent_name);
    settings.cleanup = parse_bool(read(MetadataKey::cleanup), false);
    settings.title = read(MetadataKey::product_name);
    return settings;
}

}  // namespace tessarwick
