// What each place of the launcher that reads settings makes of a metadata,
// as one text per place, so that two metadata can be compared place by
// place without restating how the place interprets a value.
#pragma once

#include "app/classic_settings.h"
#include "app/mode_settings.h"
#include "config/metadata_keys.h"
#include "config/runtime_config.h"
#include "native/native_settings.h"
#include "platform/wide_to_utf8.h"
#include "workspace/run_folder_name.h"

#include <string>

namespace tessarwick::test {

// Loops over the places go through this array, so a place left out is skipped without a compile
// error.
inline constexpr ReadPlace kReadPlaces[] = {ReadPlace::mode_selection, ReadPlace::classic_launch,
                                            ReadPlace::native_window, ReadPlace::run_folder, ReadPlace::runtime_config};

// Without a default label, compilers that warn about unhandled enumerators can point out a new
// place; "?" is returned only for a value no case covers.
inline const char* place_name(ReadPlace place) {
    switch (place) {
    case ReadPlace::mode_selection: return "mode selection";
    case ReadPlace::classic_launch: return "classic launch";
    case ReadPlace::native_window: return "native window";
    case ReadPlace::run_folder: return "run folder";
    case ReadPlace::runtime_config: return "client.generated.ini";
    }
    return "?";
}

inline std::string flag(bool on) {
    return on ? "on" : "off";
}

// A setting shows up in a comparison only if it is joined in here, so a field added to
// ClassicSettings needs adding to this text too.
inline std::string classic_text(const ClassicSettings& classic) {
    return classic.launcher_name + "|" + classic.shield_name + "|" + classic.launcher_args + "|" + classic.shield_args +
           "|" + flag(classic.launcher_first) + "|" + std::to_string(classic.pause_ms) + "|" + flag(classic.cleanup) +
           "|" + classic.agent_name + "|" + flag(classic.agent_enabled);
}

// Calls the launcher's own readers, so their defaults and parsing are part of the text: two
// metadata that spell a value differently give equal texts where the reader takes them alike.
inline std::string reading_at(ReadPlace place, const Metadata& metadata) {
    switch (place) {
    case ReadPlace::mode_selection: {
        const ModeSettings mode = read_mode_settings(metadata);
        return flag(mode.native_mode) + "|" + mode.agent_name;
    }
    case ReadPlace::classic_launch: return classic_text(read_classic_settings(metadata));
    case ReadPlace::native_window: {
        const NativeSettings native = read_native_settings(metadata);
        return native.agent_name + "|" + flag(native.cleanup) + "|" + native.title;
    }
    // The second argument is held at 0, so that two names compared differ through the metadata
    // alone.
    case ReadPlace::run_folder: return platform::wide_to_utf8(run_folder_name(metadata, 0));
    case ReadPlace::runtime_config: return render_runtime_config(metadata);
    }
    return {};
}

// `metadata` with `key` set to `value`.
inline Metadata with_value(Metadata metadata, std::string_view key, std::string_view value) {
    // Replaces a value already stored under the key, where a plain insert would keep the old one:
    // a=1 set to 2 gives a=2. The parameter is a copy, so the caller's metadata stays as it was.
    metadata.insert_or_assign(std::string(key), std::string(value));
    return metadata;
}

}  // namespace tessarwick::test
