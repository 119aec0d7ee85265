/*
** The launcher marker: a resource of the launcher stub that names the
** launcher and its version. The identity stamp keeps it, so every client
** shows which launcher build it carries, and a program that is not the
** launcher cannot pass for its stub.
*/
#pragma once

#include "pe/resource_tree.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::pe {

inline constexpr std::uint32_t kResourceData = 10;  // RCDATA
inline constexpr std::string_view kLauncherMarkerName = "TESSARWICK_LAUNCHER";
inline constexpr std::string_view kLauncherName = "Tessarwick.Launcher";

struct LauncherMarker {
    std::string version;  // the project version the launcher was built as, such as "1.0.0"
};

// What the marker says, as operators read it: "Tessarwick.Launcher 1.0.0".
std::string launcher_build(const LauncherMarker& marker);

// launcher_build of `marker`, or "unknown (no launcher marker)", as the
// reports show the launcher build a file carries. The marker's text is
// checked to be a plain version, so it is shown as it is.
std::string launcher_build_or_unknown(const std::optional<LauncherMarker>& marker);

// The resource a stub of launcher version `version` carries: RCDATA named
// TESSARWICK_LAUNCHER, US English, holding launcher_build() in ASCII.
Resource launcher_marker_resource(std::string_view version);

// The marker among `resources`, when there is one that says
// "Tessarwick.Launcher " and a version (letters, digits, '.', '+', '-').
std::optional<LauncherMarker> find_launcher_marker(const std::vector<Resource>& resources);

// The marker of the PE image in front of `file` (a stub or a client).
// Throws "not a valid PE image: ..." when the image cannot be read.
std::optional<LauncherMarker> read_launcher_marker(std::string_view file);

}  // namespace tessarwick::pe
