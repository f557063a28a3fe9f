/*
 * Checks that UDPLinkError values compare equal only with the same case and payload, and that
 * what() gives the text they were made with.
 */
#include <gtest/gtest.h>

#include "link/UDPLinkError.h"

namespace delver {
namespace {

TEST(UDPLinkErrorTest, EqualWithTheSameCaseAndPayload) {
    EXPECT_EQ(UDPLinkError::bindFailed(47808, "Address already in use"),
              UDPLinkError::bindFailed(47808, "Address already in use"));
    EXPECT_NE(UDPLinkError::bindFailed(47808, "Address already in use"),
              UDPLinkError::bindFailed(47809, "Address already in use"));
    // The same text under a different case still makes the errors unequal.
    EXPECT_NE(UDPLinkError::sendFailed("Network is unreachable"),
              UDPLinkError::socketFailed("Network is unreachable"));
    EXPECT_EQ(UDPLinkError::closed(), UDPLinkError::closed());
    EXPECT_STREQ(UDPLinkError::socketFailed("Too many open files").what(), "Too many open files");
}

}  // namespace
}  // namespace delver
