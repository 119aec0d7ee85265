/*
** The Builder's form on a long metadata file, natively: what the window
** does on a keystroke in a field, and on opening the file. A keystroke
** sets the field's line and notes whether the metadata is unsaved (the
** title); the window reads nothing else of the file then, and checks a
** long file after a pause in typing (FormChecks). Opening reads the file,
** the metadata as the launcher reads it, the other keys and the routes
** its lists show, and the checks.
**
** The file: a few settings the form has fields for, then lines as long
** metadata files have them: other keys, every tenth line a route and
** every tenth a comment, about 28 bytes a line.
*/
#include "client/projects/metadata_document.h"
#include "form/client_form.h"
#include "form/other_entries.h"
#include "form/route_rows.h"

#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace tessarwick;

std::string long_metadata(int lines) {
    std::string text = "product_name=Skyvault Online\r\nversion=3.14\r\ncompany_name=Skyvault\r\n";
    for (int i = 3; i < lines; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 0) {
            text += "route.r" + n + "=1,tcp," + std::to_string(1000 + i % 50000) + ",270,true\r\n";
        } else if (i % 10 == 5) {
            text += "# settings of part " + n + "\r\n";
        } else {
            text += "setting_" + n + "=value " + n + " here\r\n";
        }
    }
    return text;
}

class LongFile {
public:
    explicit LongFile(int lines) : folder_(std::filesystem::temp_directory_path(), "form-bench") {
        std::ofstream(path(), std::ios::binary) << long_metadata(lines);
    }
    std::filesystem::path path() const { return folder_ / "game.txt"; }

private:
    bench::ScratchDir folder_;
};

void FormKeystroke(benchmark::State& state) {
    const LongFile file(static_cast<int>(state.range(0)));
    form::ClientForm form = form::open_metadata_file(file.path(), "stub.exe");
    const std::string saved = client::document_text(form.metadata);
    bool typed = false;  // a letter typed at the end, and taken back
    for (auto _ : state) {
        typed = !typed;
        form::set_field(form, "product_name", typed ? "Skyvault Onlinex" : "Skyvault Online");
        benchmark::DoNotOptimize(client::document_text(form.metadata) != saved);
    }
    state.counters["lines"] = static_cast<double>(form.metadata.lines.size());
}

void FormOpen(benchmark::State& state) {
    const LongFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const form::ClientForm form = form::open_metadata_file(file.path(), "stub.exe");
        const Metadata metadata = form::form_metadata(form);
        benchmark::DoNotOptimize(form::other_entries(form));
        benchmark::DoNotOptimize(form::read_routes(metadata));
        benchmark::DoNotOptimize(form::form_findings(form));
    }
}

void FormChecks(benchmark::State& state) {
    const LongFile file(static_cast<int>(state.range(0)));
    const form::ClientForm form = form::open_metadata_file(file.path(), "stub.exe");
    for (auto _ : state) benchmark::DoNotOptimize(form::form_findings(form));
}

}  // namespace

BENCHMARK(FormKeystroke)->Arg(3000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FormOpen)->Arg(3000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(FormChecks)->Arg(3000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
