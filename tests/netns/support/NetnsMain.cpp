#include <gtest/gtest.h>

#include <cstdio>

#include "tests/netns/support/NamespaceGuard.h"

// Refuses to run any test unless this process sits in a network namespace made for the tests:
// these tests open UDP ports and send broadcasts, which must never reach a real network.
int main(int argc, char** argv) {
    if (const auto problem = delver::netns::currentNamespaceProblem()) {
        std::fprintf(stderr,
                     "Refusing to run: %s.\nRun this binary through scripts/in-netns.sh or "
                     "scripts/netns-lab.sh run (ctest does).\n",
                     problem->c_str());
        return 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
