/*
** diff's comparison of two clients' entries, in memory: sides of N
** entries whose names all differ (every entry removed and added) and a
** side against itself (every entry matched). The cost grows as N log N:
** 100,000 entries a side once took 50 s, where reading them takes 0.6 s.
*/
#include "client/diff/client_diff.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tessarwick::client;

ClientFacts facts_of(char prefix, int entries) {
    ClientFacts facts;
    for (int i = 0; i < entries; ++i) {
        EntryReport entry;
        entry.name = prefix + std::to_string(10'000'000 + i);
        entry.sha256 = std::string(64, '0');
        facts.entries.push_back(entry);
    }
    return facts;
}

void CompareDifferentNames(benchmark::State& state) {
    const ClientFacts old_facts = facts_of('a', static_cast<int>(state.range(0)));
    const ClientFacts new_facts = facts_of('b', static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(compare_clients(old_facts, new_facts));
}

void CompareWithItself(benchmark::State& state) {
    const ClientFacts facts = facts_of('a', static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(compare_clients(facts, facts));
}

}  // namespace

BENCHMARK(CompareDifferentNames)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareWithItself)->Arg(10000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
