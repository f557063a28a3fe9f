/*
 * Checks the namespace guard's verdicts on hand-built interface lists, that its refusal message
 * names the offending interface and address, and that the machine's real network is refused. The
 * cases go straight to namespaceProblem, so no sockets or real interfaces are involved except in
 * the last test.
 */
#include <gtest/gtest.h>

#include "tests/netns/support/NamespaceGuard.h"

namespace delver::netns {
namespace {

// One scenario: a label printed when the check fails, the interfaces to judge, and whether a
// problem is expected.
struct GuardCase {
    const char* what;
    std::vector<InterfaceState> interfaces;
    bool refused;
};

TEST(NamespaceGuardTest, AcceptsOnlyLoopbackAndTheLab) {
    // Fields in order: name, up, loopback, broadcast, IPv4 addresses, broadcast addresses.
    const InterfaceState loopback{"lo", true, true, false, {0x7F000001}, {}};
    // Both the address and the broadcast fall inside labNetwork/labNetmask, and the broadcast
    // equals Lab::broadcast, so this interface passes.
    const InterfaceState lab{"lab0", true, false, true, {0xC6120001}, {0xC61200FF}};
    const std::vector<GuardCase> cases{
        {"loopback alone", {loopback}, false},
        {"no interface at all", {}, false},
        {"loopback down", {{"lo", false, true, false, {}, {}}}, false},
        {"lab interface", {loopback, lab}, false},
        // The machine's own interface (192.0.2.2/24).
        {"outside address",
         {loopback, {"eth0", true, false, true, {0xC0000202}, {0xC00002FF}}},
         true},
        {"outside interface beside the lab",
         {loopback, lab, {"eth0", true, false, true, {0x0A000005}, {0x0A0000FF}}},
         true},
        {"outside interface that is down",
         {loopback, {"eth0", false, false, true, {0x0A000005}, {0x0A0000FF}}},
         false},
        {"lab address with a broadcast outside the lab",
         {{"lab0", true, false, true, {0xC6120001}, {0xFFFFFFFF}}},
         true},
        {"up broadcast interface without an IPv4 address",
         {{"eth0", true, false, true, {}, {}}},
         true},
        {"up point-to-point interface without an address",
         {{"tun0", true, false, false, {}, {}}},
         false},
        {"second address outside the lab",
         {{"lab0", true, false, true, {0xC6120001, 0xC0A80101}, {0xC61200FF}}},
         true},
    };
    for (const auto& entry : cases) {
        // A returned message means refused; entry.what tells which case disagreed.
        EXPECT_EQ(namespaceProblem(entry.interfaces).has_value(), entry.refused) << entry.what;
    }
}

TEST(NamespaceGuardTest, NamesTheInterfaceThatLeadsOutside) {
    const auto problem =
        namespaceProblem({{"eth0", true, false, true, {0xC0000202}, {0xC00002FF}}});
    ASSERT_TRUE(problem.has_value());
    // The message must carry the name and the dotted form that namespaceProblem builds with
    // dotted().
    EXPECT_NE(problem->find("eth0"), std::string::npos);
    EXPECT_NE(problem->find("192.0.2.2"), std::string::npos);
}

TEST(NamespaceGuardTest, RefusesTheMachinesOwnNetwork) {
    // This binary runs outside any namespace: the machine it runs on has a real network, and
    // running in a bare namespace here would need the wrapper.
    if (!namespaceProblem(currentInterfaces()).has_value()) {
        // With only loopback or lab interfaces, the outside case this test needs cannot be shown
        // here.
        GTEST_SKIP() << "this machine has no network beyond loopback";
    }
    // currentNamespaceProblem also refuses the namespace of process 1, but here the interfaces
    // alone already lead outside.
    EXPECT_TRUE(currentNamespaceProblem().has_value());
}

}  // namespace
}  // namespace delver::netns
