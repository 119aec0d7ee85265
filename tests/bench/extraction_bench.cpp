/*
** The launcher's read and extraction of a 256 MiB package in seven entries,
** measured next to a plain copy of the same bytes in the same run.
**
** The launcher's path is its own code: the whole file in one read
** (read_image_file), open_package, then extract_package_files into a fresh
** folder. The plain copy streams the same file through a 1 MiB buffer into
** files of the entries' sizes, which is what moving those bytes costs any
** program. Each iteration runs both, in alternating order, so drift in the
** machine's load falls on both sides; "ratio" is launcher time over copy
** time. Files live under the temporary folder (TMPDIR) and are removed.
*/
#include "app/image_file.h"
#include "bench_support.h"
#include "client/building/package_layout.h"
#include "package/extraction.h"
#include "package/package_reader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tessarwick::bench::Clock;
using tessarwick::bench::seconds_since;
using tessarwick::bench::write_noise;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kStubSize = 256 * 1024;
constexpr std::size_t kCopyBuffer = 1 * kMiB;

struct EntrySize {
    const char* name;
    std::uint64_t size;
};

// 256 MiB in all, in sizes a real client has: a few large, a few small.
constexpr EntrySize kEntries[] = {
    {"game.pak", 128 * kMiB},   {"launcher.exe", 64 * kMiB}, {"shield.exe", 32 * kMiB},
    {"assets.dat", 16 * kMiB},  {"tessarwick-agent.exe", 8 * kMiB},
    {"voice.dll", 4 * kMiB},    {"readme.txt", 4 * kMiB},
};

constexpr const char* kMetadata = "product_name=Bench\nagent_enabled=1\nroute.game=1,tcp,700,700,true\n";

fs::path write_client_image(const fs::path& folder) {
    const fs::path path = folder / "client.exe";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    write_noise(out, kStubSize, state);

    const std::string metadata = kMetadata;
    std::uint64_t body_length = 0;
    auto put = [&](const std::string& bytes) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        body_length += bytes.size();
    };
    put(tessarwick::client::encode_header(static_cast<std::uint32_t>(std::size(kEntries)), metadata.size()));
    put(metadata);
    for (const EntrySize& entry : kEntries) {
        put(tessarwick::client::encode_entry_head(entry.name, entry.size));
        write_noise(out, entry.size, state);
        body_length += entry.size;
    }
    const std::string trailer = tessarwick::client::encode_trailer(kStubSize, body_length);
    out.write(trailer.data(), static_cast<std::streamsize>(trailer.size()));
    out.close();
    if (out.fail()) throw std::runtime_error("cannot write " + path.string());
    return path;
}

struct LauncherTimes {
    double read = 0;
    double total = 0;
};

LauncherTimes launcher_extract(const fs::path& image_path, const fs::path& out) {
    const Clock::time_point start = Clock::now();
    const std::string image = tessarwick::read_image_file(image_path);
    const double read = seconds_since(start);
    const tessarwick::OpenedPackage package = tessarwick::open_package(image);
    const tessarwick::ExtractedFiles files = tessarwick::extract_package_files(image, package, out);
    const double total = seconds_since(start);
    if (files.size() != std::size(kEntries)) throw std::runtime_error("extraction lost an entry");
    return {read, total};
}

double plain_copy(const fs::path& image_path, const fs::path& out) {
    const Clock::time_point start = Clock::now();
    std::ifstream in(image_path, std::ios::binary);
    std::vector<char> buffer(kCopyBuffer);
    for (const EntrySize& entry : kEntries) {
        std::ofstream file(out / entry.name, std::ios::binary | std::ios::trunc);
        for (std::uint64_t left = entry.size; left > 0;) {
            const auto length = static_cast<std::streamsize>(std::min<std::uint64_t>(left, buffer.size()));
            in.read(buffer.data(), length);
            file.write(buffer.data(), length);
            left -= static_cast<std::uint64_t>(length);
        }
    }
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
    }
    if (in.bad()) throw std::runtime_error("cannot read " + image_path.string());
    return seconds_since(start);
}

void fresh_folder(const fs::path& path) {
    fs::remove_all(path);
    fs::create_directories(path);
}

void extract_against_copy(benchmark::State& state, const fs::path& image, const fs::path& scratch) {
    const fs::path launcher_out = scratch / "launcher-out";
    const fs::path copy_out = scratch / "copy-out";
    double launcher_total = 0;
    double read_total = 0;
    double copy_total = 0;
    bool copy_first = true;
    for (auto _ : state) {
        fresh_folder(launcher_out);
        fresh_folder(copy_out);
        LauncherTimes launcher;
        double copy = 0;
        if (copy_first) copy = plain_copy(image, copy_out);
        launcher = launcher_extract(image, launcher_out);
        if (!copy_first) copy = plain_copy(image, copy_out);
        copy_first = !copy_first;

        state.SetIterationTime(launcher.total);
        launcher_total += launcher.total;
        read_total += launcher.read;
        copy_total += copy;
    }
    fs::remove_all(launcher_out);
    fs::remove_all(copy_out);

    using benchmark::Counter;
    state.counters["launcher_ms"] = Counter(launcher_total * 1000, Counter::kAvgIterations);
    state.counters["read_ms"] = Counter(read_total * 1000, Counter::kAvgIterations);
    state.counters["extract_ms"] = Counter((launcher_total - read_total) * 1000, Counter::kAvgIterations);
    state.counters["copy_ms"] = Counter(copy_total * 1000, Counter::kAvgIterations);
    state.counters["ratio"] = copy_total > 0 ? launcher_total / copy_total : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(image)));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        const tessarwick::bench::ScratchDir scratch(fs::temp_directory_path(), "tw-bench");
        const fs::path image = write_client_image(scratch.path());
        benchmark::RegisterBenchmark(
            "ExtractAgainstCopy/256MiB_7_entries",
            [&](benchmark::State& state) { extract_against_copy(state, image, scratch.path()); })
            ->UseManualTime()
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "extraction_bench: %s\n", failure.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
