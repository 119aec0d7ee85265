/*
** tessarwick-pack building and inspecting a client of 1 GiB (or
** TW_BENCH_PACK_MIB mebibytes), each measured next to a plain copy of the
** same bytes in the same run, with the tool's peak memory.
**
** The tool runs as a child process, as operators run it; its peak resident
** memory is the child's ru_maxrss, so the benchmark's own buffers do not
** count. The plain copy streams the same bytes through a 1 MiB buffer,
** which is what moving them costs any program. Each iteration runs both,
** in alternating order, so drift in the machine's load falls on both
** sides; each writes a new file (its earlier output is removed, untimed;
** with TW_BENCH_PACK_REPLACE=1 each replaces its previous output instead,
** as a rebuild does) and starts with no written data of the other's still
** to be flushed (an untimed sync). "ratio" is tool time over copy time.
** Files live under the temporary folder (TMPDIR) and are removed.
*/
#include "bench_support.h"
#include "platform/sha256.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using tessarwick::bench::Clock;
using tessarwick::bench::seconds_since;

constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::size_t kCopyBuffer = 1 * kMiB;

std::uint64_t program_bytes() {
    const char* mib = std::getenv("TW_BENCH_PACK_MIB");
    return (mib != nullptr ? std::strtoull(mib, nullptr, 10) : 1024) * kMiB;
}

// A file of `size` incompressible bytes.
void write_noise(const fs::path& path, std::uint64_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::uint64_t state = 0x9E3779B97F4A7C15u ^ size;
    tessarwick::bench::write_noise(out, size, state);
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// A Windows program of `size` bytes, as the checks want the shield program
// and the game launcher: the stub's image with noise after it.
void write_program(const fs::path& path, std::uint64_t size) {
    std::ifstream stub(TW_STUB, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << stub.rdbuf();
    std::uint64_t state = 0x9E3779B97F4A7C15u ^ size;
    tessarwick::bench::write_noise(out, size - static_cast<std::uint64_t>(out.tellp()), state);
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

struct ToolRun {
    double seconds = 0;
    double peak_mib = 0;
};

bool replacing() {
    const char* replace = std::getenv("TW_BENCH_PACK_REPLACE");
    return replace != nullptr && std::string(replace) == "1";
}

// Before the clock starts: no earlier `output` to replace (on ext4,
// replacing a 1 GiB file costs as much again as writing it, by a rename
// more than by a truncation), unless replacing, and no written data left
// to flush.
void settle(const fs::path& output) {
    if (!output.empty() && !replacing()) fs::remove(output);
    ::sync();
}

// Runs tessarwick-pack with `arguments`, its standard output discarded;
// `output`, when given, is the file it writes.
ToolRun run_tool(const std::vector<std::string>& arguments, const fs::path& output = {}) {
    std::vector<char*> argv;
    std::string program = TW_PACK_EXE;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    settle(output);
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const double seconds = seconds_since(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("tessarwick-pack failed");
    return {seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};  // ru_maxrss is in KiB on Linux
}

double plain_copy(const fs::path& from, const fs::path& to) {
    settle(to);
    const Clock::time_point start = Clock::now();
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(kCopyBuffer);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        out.write(buffer.data(), in.gcount());
    }
    out.close();
    if (in.bad() || out.fail()) throw std::runtime_error("plain copy failed");
    return seconds_since(start);
}

// The bytes of `file` read as the plain copy reads them and hashed with
// SHA-256 (the tool's own hashing code), nothing else: what inspect cannot
// do without.
double hash_only(const fs::path& file) {
    settle({});
    const Clock::time_point start = Clock::now();
    std::ifstream in(file, std::ios::binary);
    std::vector<char> buffer(kCopyBuffer);
    tessarwick::platform::Sha256 hash;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        hash.update({buffer.data(), static_cast<std::size_t>(in.gcount())});
    }
    benchmark::DoNotOptimize(hash.finish_hex());
    return seconds_since(start);
}

// Times the tool against a plain copy of `copied` (and, with `hashing`,
// against hashing it), alternating which goes first; the tool's time is
// the benchmark's own.
void against_copy(benchmark::State& state, const std::vector<std::string>& arguments, const fs::path& output,
                  const fs::path& copied, const fs::path& copy_target, bool hashing) {
    double tool_total = 0;
    double copy_total = 0;
    double hash_total = 0;
    double peak = 0;
    bool baselines_first = true;
    for (auto _ : state) {
        const auto baselines = [&] {
            copy_total += plain_copy(copied, copy_target);
            if (hashing) hash_total += hash_only(copied);
        };
        if (baselines_first) baselines();
        const ToolRun tool = run_tool(arguments, output);
        if (!baselines_first) baselines();
        baselines_first = !baselines_first;
        state.SetIterationTime(tool.seconds);
        tool_total += tool.seconds;
        peak = std::max(peak, tool.peak_mib);
    }
    fs::remove(copy_target);

    using benchmark::Counter;
    state.counters["tool_ms"] = Counter(tool_total * 1000, Counter::kAvgIterations);
    state.counters["copy_ms"] = Counter(copy_total * 1000, Counter::kAvgIterations);
    state.counters["ratio"] = copy_total > 0 ? tool_total / copy_total : 0;
    if (hashing) {
        state.counters["hash_ms"] = Counter(hash_total * 1000, Counter::kAvgIterations);
        state.counters["ratio_to_hash"] = hash_total > 0 ? tool_total / hash_total : 0;
    }
    state.counters["peak_rss_MiB"] = peak;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(copied)));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const tessarwick::bench::ScratchDir scratch(fs::temp_directory_path(), "tw-pack-bench");
    fs::copy_file(TW_STUB, scratch / "stub.exe");
    write_noise(scratch / "game.pak", program_bytes());
    write_program(scratch / "shield.exe", 4 * kMiB);
    write_program(scratch / "launcher.exe", 8 * kMiB);
    std::ofstream(scratch / "metadata.txt") << "product_name=Bench\nroute.game=1,tcp,700,700,true\n";

    const std::string client = (scratch / "client.exe").string();
    const std::vector<std::string> build = {
        "build", "--stub", (scratch / "stub.exe").string(), "--metadata", (scratch / "metadata.txt").string(),
        "--output", client, (scratch / "shield.exe").string(), (scratch / "launcher.exe").string(),
        (scratch / "game.pak").string()};
    run_tool(build);  // the client inspect reads, and a warm page cache for both sides

    benchmark::RegisterBenchmark("build", [&](benchmark::State& state) {
        against_copy(state, build, client, client, scratch / "copy.bin", false);
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    benchmark::RegisterBenchmark("inspect", [&](benchmark::State& state) {
        against_copy(state, {"inspect", client}, {}, client, scratch / "copy.bin", true);
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
