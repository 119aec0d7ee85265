/*
** The launcher under Wine, as a player's machine runs it: how long from
** its start to the start of its first program, next to a minimal Windows
** program that starts the same child at once; and its peak memory for a
** client of 512 MiB (or TW_BENCH_PEAK_MIB mebibytes), next to that of a
** small client.
**
** Both use the Wine test harness (tw-run), so they need the Windows build
** and an X display, like the Wine tests. Times are process creation stamps
** taken by Wine itself, so the harness's own overhead is not counted.
*/
#include "bench_support.h"
#include "launcher_session.h"
#include "wine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace tessarwick;
using namespace tessarwick::e2e;

constexpr double kMiB = 1024.0 * 1024.0;

fs::path build(const bench::ScratchDir& dir, const std::string& metadata, std::vector<client::EntrySource> entries) {
    const fs::path metadata_file = dir.path() / "metadata.txt";
    std::ofstream(metadata_file, std::ios::binary) << metadata;
    client::ClientSpec spec;
    spec.stub = launcher_stub();
    spec.metadata = metadata_file;
    spec.entries = std::move(entries);
    spec.output = dir.path() / "client.exe";
    client::build_client(spec);
    return spec.output;
}

std::vector<client::EntrySource> stand_ins() {
    return {{"shield.exe", helper_program("tw-fake")}, {"launcher.exe", helper_program("tw-fake")}};
}

double first_start_ms(const RunResult& run) {
    if (run.exit_code != 0 || run.programs.empty()) throw std::runtime_error("the run did not start its program");
    return static_cast<double>(run.programs.front().created - run.created) / 10000.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void StartUp(benchmark::State& state) {
    const bench::ScratchDir dir(TW_E2E_RUNS, "bench-start-up");
    const fs::path client = build(dir, "shield_wait_ms=0\n", stand_ins());
    RunOptions minimal_options;
    minimal_options.args = windows_path(helper_program("tw-fake"));

    std::vector<double> launcher, minimal;
    int run_id = 0;
    for (auto _ : state) {
        // Alternating, so that drift in the machine's load falls on both.
        launcher.push_back(first_start_ms(run_client(dir.path(), std::to_string(++run_id), client, {})));
        minimal.push_back(first_start_ms(
            run_client(dir.path(), std::to_string(++run_id), helper_program("tw-minimal"), minimal_options)));
        state.SetIterationTime(launcher.back() / 1000.0);
    }
    state.counters["launcher_ms"] = median(launcher);
    state.counters["minimal_ms"] = median(minimal);
    state.counters["ratio"] = median(launcher) / median(minimal);
}

std::int64_t peak_memory_mib() {
    const char* mib = std::getenv("TW_BENCH_PEAK_MIB");
    return mib != nullptr ? std::strtoll(mib, nullptr, 10) : 512;
}

void PeakMemory(benchmark::State& state) {
    const bench::ScratchDir dir(TW_E2E_RUNS, "bench-peak-memory");
    const fs::path payload = dir.path() / "payload.dat";
    std::ofstream(payload, std::ios::binary).close();
    fs::resize_file(payload, static_cast<std::uintmax_t>(state.range(0)) << 20);

    std::vector<client::EntrySource> entries = stand_ins();
    entries.push_back({"payload.dat", payload});
    const fs::path big = build(dir, "shield_wait_ms=0\n", entries);
    const bench::ScratchDir small_dir(TW_E2E_RUNS, "bench-peak-memory-small");
    const fs::path small = build(small_dir, "shield_wait_ms=0\n", stand_ins());

    RunOptions options;
    options.env["TW_FAKE_WAIT_MS_launcher.exe"] = "1000";  // time for tw-run to sample the waiting launcher
    options.timeout = std::chrono::seconds(120 + 60 * (state.range(0) >> 10));  // a minute more per GiB
    double big_peak = 0, small_peak = 0;
    int run_id = 0;
    for (auto _ : state) {
        const RunResult big_run = run_client(dir.path(), std::to_string(++run_id), big, options);
        const RunResult small_run = run_client(small_dir.path(), std::to_string(run_id), small, options);
        if (big_run.exit_code != 0 || small_run.exit_code != 0) throw std::runtime_error("a run failed");
        big_peak = std::max(big_peak, big_run.peak_memory / kMiB);
        small_peak = std::max(small_peak, small_run.peak_memory / kMiB);
        state.SetIterationTime(static_cast<double>(big_run.exit_time - big_run.created) / 1e7);
    }
    const double client_mib = static_cast<double>(fs::file_size(big)) / kMiB;
    state.counters["client_mib"] = client_mib;
    state.counters["peak_mib"] = big_peak;
    state.counters["peak_over_client_mib"] = big_peak - client_mib;
    state.counters["small_client_peak_mib"] = small_peak;
}

BENCHMARK(StartUp)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory)->Arg(peak_memory_mib())->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
