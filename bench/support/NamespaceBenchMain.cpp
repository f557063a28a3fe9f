// The main of the benchmarks that open UDP sockets: they refuse to run outside a network
// namespace made for tests, so no datagram ever reaches the machine's own network.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "tests/netns/support/NamespaceGuard.h"

int main(int argc, char** argv) {
    if (const auto problem = delver::netns::currentNamespaceProblem()) {
        std::fprintf(stderr,
                     "Refusing to run: %s.\nThis benchmark opens UDP sockets; run it as\n"
                     "  scripts/in-netns.sh %s\n",
                     problem->c_str(), argv[0]);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
