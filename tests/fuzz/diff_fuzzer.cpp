/*
** Fuzz target for diff: the input is two sides, split at the first
** "\n--8<--\n" (none: both are the input). A side is a client, written to
** a file and read as diff reads a client, or, when it starts with
** "--project--\n", a project: its text up to "\n--metadata--\n" is the
** project file and the rest its metadata file ("game.txt"), next to a
** launcher stub ("Tessarwick.Launcher.exe"), an icon ("game.ico") and two
** programs ("bin/shield.exe", "bin/GameLauncher.exe"), read as diff reads
** a project.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise: reading a side only refuses with a runtime
** error; a side has no difference from itself; the count is the same both
** ways; identical sides have none; the text form is UTF-8 without control
** characters but line feeds, and the JSON form is UTF-8 and JSON, in both
** languages.
*/
#include "client/diff/client_diff.h"
#include "client/diff/client_diff_report.h"
#include "client/projects/project_file.h"
#include "client/text/text_escape.h"
#include "fuzz_checks.h"
#include "icon_fixture.h"
#include "synthetic_pe.h"
#include "test_files.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::client;
using tessarwick::platform::Language;
namespace test = tessarwick::test;

constexpr std::string_view kCut = "\n--8<--\n";
constexpr std::string_view kProject = "--project--\n";
constexpr std::string_view kMetadataCut = "\n--metadata--\n";

// A folder of this process's own, removed when it ends, with a folder for
// each side's project holding the files a project names but its metadata.
struct SideFolders {
    test::ScratchDir scratch{std::filesystem::temp_directory_path(), "tessarwick-diff-fuzzer"};

    SideFolders() {
        for (const std::string side : {"a", "b"}) {
            std::filesystem::create_directories(scratch / side / "bin");
            test::write_bytes(scratch / side / "Tessarwick.Launcher.exe", test::launcher_stub());
            test::write_bytes(scratch / side / "game.ico", test::ico_file({test::bitmap_image(16, 0xFFD04020)}));
            test::write_bytes(scratch / side / "bin" / "shield.exe", test::windows_program("shield"));
            test::write_bytes(scratch / side / "bin" / "GameLauncher.exe", test::windows_program("launcher"));
        }
    }
};

const std::filesystem::path& folder() {
    static const SideFolders made;
    return made.scratch.path();
}

// A side's files, written before either side is read, so that what one
// side's project names of the other's is this input's.
struct SideInput {
    DiffSide side;
    std::string_view bytes;
};

SideInput write_side(std::string_view bytes, const char* name) {
    SideInput input{{}, bytes};
    input.side.project = bytes.substr(0, kProject.size()) == kProject;
    if (!input.side.project) {
        input.side.path = folder() / (std::string(name) + ".exe");
        test::write_bytes(input.side.path, bytes);
        return input;
    }
    const std::string_view text = bytes.substr(kProject.size());
    const std::size_t cut = text.find(kMetadataCut);
    input.side.path = folder() / name / "fuzz.twproj";
    test::write_bytes(input.side.path, text.substr(0, cut));
    test::write_bytes(folder() / name / "game.txt",
                      cut == std::string_view::npos ? "" : text.substr(cut + kMetadataCut.size()));
    return input;
}

// Read as the diff command reads it: a project naming no output is built
// to the other side's file when that is a client.
void read_side(DiffSide& side, const DiffSide& other) {
    if (!side.project) {
        side.facts = client_facts(side.path, {});
        return;
    }
    ClientSpec spec = project_spec(read_project(side.path));
    if (spec.output.empty() && !other.project) spec.output = other.path;
    side.facts = build_facts(side.path, spec, {});
}

std::optional<DiffSide> read_or_refuse(DiffSide side, const DiffSide& other) {
    if (!fuzz::refusals_only([&] { read_side(side, other); })) return std::nullopt;
    return side;
}

void check_forms(const DiffSide& a, const DiffSide& b, const ClientDiff& diff) {
    for (const Language language : {Language::english, Language::chinese}) {
        const std::string text = diff_text(a, b, diff, language);
        std::string lines = text;
        for (char& c : lines) c = c == '\n' ? ' ' : c;
        fuzz::require(is_well_formed_utf8(text) && !has_control_character(lines),
                      "diff text not UTF-8 or has controls");
        const std::string json = diff_json(a, b, diff, language);
        fuzz::require(is_well_formed_utf8(json) && nlohmann::json::accept(json), "diff JSON not UTF-8 or not JSON");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find(kCut);
    const SideInput first = write_side(input.substr(0, cut), "a");
    const SideInput second = write_side(cut == std::string_view::npos ? input : input.substr(cut + kCut.size()), "b");
    const std::optional<DiffSide> a = read_or_refuse(first.side, second.side);
    const std::optional<DiffSide> b = read_or_refuse(second.side, first.side);
    for (const std::optional<DiffSide>* one : {&a, &b}) {
        if (*one) {
            fuzz::require(difference_count(compare_clients((*one)->facts, (*one)->facts)) == 0,
                          "a side differs from itself");
        }
    }
    if (!a || !b) return 0;
    const ClientDiff forward = compare_clients(a->facts, b->facts);
    const ClientDiff backward = compare_clients(b->facts, a->facts);
    fuzz::require(difference_count(forward) == difference_count(backward), "the count differs the other way round");
    fuzz::require(first.bytes != second.bytes || difference_count(forward) == 0, "identical sides differ");
    check_forms(*a, *b, forward);
    return 0;
}
