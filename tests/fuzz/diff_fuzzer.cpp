/*
** Fuzz target for diff: the input is two clients, split at the first
** "\n--8<--\n" (none: both are the input), each written to a file and read
** as diff reads a client.
**
** Besides crashes, sanitizer reports, leaks and hangs, the checks below
** abort on a broken promise: reading a client only refuses with a runtime
** error; a side has no difference from itself; the count is the same both
** ways; the text form is UTF-8 without control characters but line feeds,
** and the JSON form is UTF-8 and JSON, in both languages.
*/
#include "client/client_diff.h"
#include "client/client_diff_report.h"
#include "client/text_escape.h"
#include "fuzz_checks.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace tessarwick::client;
using tessarwick::platform::Language;

constexpr std::string_view kCut = "\n--8<--\n";

// A folder of this process's own, made once.
const std::filesystem::path& folder() {
    static const std::filesystem::path made = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tessarwick-diff-fuzzer-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return made;
}

std::optional<DiffSide> side(std::string_view bytes, const char* name) {
    DiffSide side;
    side.path = folder() / name;
    std::ofstream(side.path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!fuzz::refusals_only([&] { side.facts = client_facts(side.path, {}); })) return std::nullopt;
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
    const std::string_view first = input.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? input : input.substr(cut + kCut.size());
    const std::optional<DiffSide> a = side(first, "a.exe");
    const std::optional<DiffSide> b = side(second, "b.exe");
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
    fuzz::require(first != second || difference_count(forward) == 0, "identical bytes differ");
    check_forms(*a, *b, forward);
    return 0;
}
