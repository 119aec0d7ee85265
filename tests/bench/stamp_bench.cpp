/*
** Stamping a client's identity into a stub with N named resources, for N
** from 4,096 to 1,048,576: Google Benchmark fits the growth of the time
** with N ("BigO"), which must be N or N log N (the resources are sorted),
** never N squared. Everything happens in memory.
*/
#include "client/building/client_identity.h"
#include "pe/identity_stamp.h"
#include "synthetic_pe.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace tessarwick::pe;
using tessarwick::wide_char;
using tessarwick::wide_string;

// `count` named resources spread over as few named types as a directory's
// 65535 named entries allow.
std::string stub_with_names(std::int64_t count) {
    std::vector<Resource> resources;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t type = i / 0xFFFF;
        resources.push_back({{true, 0, u"TYPE" + wide_string(1, static_cast<wide_char>(u'A' + type))},
                             {true, 0, u"NAME" + wide_string(1, static_cast<wide_char>(0x4E00 + i % 0xFFFF))},
                             0, 0, {}});
    }
    return tessarwick::test::SyntheticPe::with_resources(resources, false).build();
}

void StampNamedResources(benchmark::State& state) {
    const std::string stub = stub_with_names(state.range(0));
    const VersionInfo version =
        tessarwick::client::version_info_for(tessarwick::client::identity_from_metadata({}, "Game.exe"));
    for (auto _ : state) benchmark::DoNotOptimize(stamp_identity(stub, version, nullptr));
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(StampNamedResources)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
