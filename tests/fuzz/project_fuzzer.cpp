/*
** Fuzz target for project files, which people edit by hand and the
** Builder saves: the input is a project file's text.
**
** Besides crashes, sanitizer reports (toml++ included), leaks and hangs,
** the checks below abort on a broken promise: parse_project only refuses
** with a runtime error; a project it takes has a stub, a metadata file,
** and a name and a source for each program; the text project_text writes
** for it reads back as the same project.
*/
#include "client/projects/project_file.h"
#include "fuzz_checks.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::client;

const std::filesystem::path kFile = "fuzz.twproj";

bool same_path(const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.generic_u8string() == b.generic_u8string();
}

bool same_project(const Project& a, const Project& b) {
    if (!same_path(a.stub, b.stub) || !same_path(a.metadata, b.metadata) || !same_path(a.icon, b.icon) ||
        !same_path(a.output, b.output) || a.programs.size() != b.programs.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.programs.size(); ++i) {
        if (a.programs[i].name != b.programs[i].name || !same_path(a.programs[i].source, b.programs[i].source)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Project project;
    if (!fuzz::refusals_only([&] { project = parse_project(text, kFile); })) return 0;
    fuzz::require(!project.stub.empty() && !project.metadata.empty(), "a project taken without stub or metadata");
    for (const ProjectProgram& program : project.programs) {
        fuzz::require(!program.name.empty() && !program.source.empty(), "a program taken without name or source");
    }
    std::string written;
    fuzz::require(fuzz::refusals_only([&] { written = project_text(project); }), "a project read cannot be written");
    Project back;
    fuzz::require(fuzz::refusals_only([&] { back = parse_project(written, kFile); }), "a written project is refused");
    fuzz::require(same_project(project, back), "a written project reads back as another");
    return 0;
}
