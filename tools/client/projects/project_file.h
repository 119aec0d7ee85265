/*
** Project files: the whole build of one client in one TOML file that
** people edit by hand and review in version control, read by
** tessarwick-pack and the Builder alike:
**
**     stub = "Tessarwick.Launcher.exe"
**     metadata = "game.txt"
**     icon = "game.ico"              (optional: without it the stub's icon stays)
**     output = "Game.Client.exe"     (optional: then given at build time)
**
**     [[program]]                    (one per packaged program, in package order)
**     name = "shield.exe"            (its entry name)
**     source = "bin/shield.exe"      (the file packaged under it)
**
** Relative paths are relative to the project file's folder. Any other key
** is refused, so that a misspelt key cannot pass silently.
*/
#pragma once

#include "client/building/client_builder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessarwick::client {

// The extension that makes a file a project for build, diff and the
// Builder's dialogs.
inline constexpr std::string_view kProjectExtension = ".twproj";

// Whether `path` ends in kProjectExtension (in any letter case).
bool is_project_file(const std::filesystem::path& path);

struct ProjectProgram {
    std::string name;  // UTF-8 entry name
    std::filesystem::path source;
    std::uint32_t line = 0;  // of its [[program]] in the file read; 0: not read from a file
};

struct Project {
    std::filesystem::path stub;
    std::filesystem::path metadata;
    std::filesystem::path icon;            // empty: the stub's icon stays
    std::filesystem::path output;          // empty: the build names it
    std::vector<ProjectProgram> programs;  // in package order
    std::filesystem::path file;            // the project file read; empty: not read from one
};

// The project file `file` holds `text`; paths as written. Throws a runtime
// error that names the file, the line and the key, and says what is wrong:
// UTF-16 text, text that is not TOML (or that toml++ is not handed: see
// toml_reading.h), an unknown key, a missing key, a value of the wrong
// type, an empty path or entry name, a path holding a control character.
Project parse_project(std::string_view text, const std::filesystem::path& file);

// The project file at `file`, its relative paths resolved against its
// folder: what the build and an editor work with.
Project read_project(const std::filesystem::path& file);

// The file's text for `project`, its paths as given, with '/' between
// folders, in the order of the layout above. Throws platform::Failure
// for a project without stub or metadata, or with a path or entry name
// that is not UTF-8, which the file could not hold.
std::string project_text(const Project& project);

// Writes `project` to `file` through a temporary file beside it, paths
// relative to the file's folder where they can be, so that the folder can
// move with its project.
void write_project(const std::filesystem::path& file, const Project& project);

// The build the project describes, programs in its order, each naming
// where in the project file it stands for messages about its source.
ClientSpec project_spec(const Project& project);

}  // namespace tessarwick::client
