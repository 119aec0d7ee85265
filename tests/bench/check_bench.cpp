/*
** The client check as a form reruns it on every keystroke: a typical
** client of a handful of programs, and large ones of many data files
** whose names must all be told apart. The cost grows as N log N: 80,000
** entries (tests/client/findings/many_entries_80000.client) once took a
** minute.
*/
#include "client/checks/client_checks.h"
#include "pe/program_head.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace tessarwick::client;
using tessarwick::pe::kProgramHeadSize;

ClientDescription client_of(int data_files) {
    const std::string program = "MZ" + std::string(kProgramHeadSize - 2, '\0');
    ClientDescription client;
    client.metadata_text = "product_name=\xE5\xA4\xA9\xE7\xA9\xB9 Online\nversion=3.14\nagent_enabled=1\n"
                           "agent_name=tessarwick-agent.exe\nroute.game=1,tcp,700,270,true\nversoin=1\n";
    for (const char* name : {"shield.exe", "launcher.exe", "tessarwick-agent.exe"}) {
        client.entries.push_back({name, program.size(), program});
    }
    for (int i = 0; i < data_files; ++i) {
        client.entries.push_back({"\xC3\x84sset-" + std::to_string(i) + ".pak", 1, "x"});
    }
    return client;
}

void CheckClient(benchmark::State& state) {
    const ClientDescription client = client_of(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(check_client(client));
    state.counters["entries"] = static_cast<double>(client.entries.size());
}

}  // namespace

BENCHMARK(CheckClient)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
