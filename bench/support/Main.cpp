// Every benchmark program's entry: Google Benchmark's own, with the X display held for the whole
// run, so that no program or window a benchmark starts and ends leaves the server without a
// client to reset on.
#include "bench/support/HeldDisplay.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    bench::HeldDisplay();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
