/*
 * Tests RequestFailure, a value type for the ways a request can fail. Its cases are reject, abort,
 * error with class and code, timeout, malformed reply, not running, busy and send failure with
 * text. It can also be thrown as an exception. The table checks three classification predicates
 * for each case. Further tests check that equality looks at both the case and its payload, and
 * that kind() and as<T>() reach the right payload.
 */
#include <gtest/gtest.h>

#include <vector>

#include "protocol/RequestFailure.h"

namespace delver {
namespace {

// The expected answers of the three predicates for one failure; in every row of the table at most
// one of them is true.
struct TestCase {
    RequestFailure failure;
    bool tooLong;
    bool serviceUnsupported;
    bool unknownObjectOrProperty;
};

TEST(RequestFailureTest, Classification) {
    // Too long holds for reject 1 and for abort 1 and 4. Service unsupported needs class 5
    // together with code 29 or 45, so error(2, 29) and error(5, 9) stay unclassified. Codes 31 and
    // 32 count as unknown object or property under any class.
    const std::vector<TestCase> cases{
        // reject reasons: 1 buffer-overflow, 4 invalid-tag, 9 unrecognized-service
        {RequestFailure::reject(1), true, false, false},
        {RequestFailure::reject(4), false, false, false},
        {RequestFailure::reject(9), false, true, false},
        // abort reasons: 1 buffer-overflow, 4 segmentation-not-supported, 9 out-of-resources
        {RequestFailure::abort(1), true, false, false},
        {RequestFailure::abort(4), true, false, false},
        {RequestFailure::abort(9), false, false, false},
        // errors: class 5 services with 29 service-request-denied or 45
        // optional-functionality-not-supported; codes 31 unknown-object, 32 unknown-property
        {RequestFailure::error(5, 29), false, true, false},
        {RequestFailure::error(5, 45), false, true, false},
        {RequestFailure::error(2, 29), false, false, false},
        {RequestFailure::error(5, 9), false, false, false},
        {RequestFailure::error(1, 31), false, false, true},
        {RequestFailure::error(2, 32), false, false, true},
        {RequestFailure::error(5, 31), false, false, true},
        {RequestFailure::error(2, 1), false, false, false},
        {RequestFailure::timeout(), false, false, false},
        {RequestFailure::malformed(), false, false, false},
        {RequestFailure::notRunning(), false, false, false},
        {RequestFailure::busy(), false, false, false},
        {RequestFailure::sendFailed("Network is unreachable"), false, false, false},
    };
    for (const auto& c : cases) {
        // what() labels the trace so that a failing row can be told apart from the others.
        SCOPED_TRACE(c.failure.what());
        EXPECT_EQ(c.failure.isTooLong(), c.tooLong);
        EXPECT_EQ(c.failure.isServiceUnsupported(), c.serviceUnsupported);
        EXPECT_EQ(c.failure.isUnknownObjectOrProperty(), c.unknownObjectOrProperty);
    }
}

TEST(RequestFailureTest, EqualityComparesCaseAndPayload) {
    EXPECT_EQ(RequestFailure::error(2, 32), RequestFailure::error(2, 32));
    EXPECT_NE(RequestFailure::error(2, 32), RequestFailure::error(2, 31));
    EXPECT_NE(RequestFailure::error(2, 32), RequestFailure::error(3, 32));
    // The same reason number under reject and under abort compares unequal, so the case itself
    // takes part in equality, not only the payload.
    EXPECT_NE(RequestFailure::reject(4), RequestFailure::abort(4));
    EXPECT_EQ(RequestFailure::sendFailed("a"), RequestFailure::sendFailed("a"));
    EXPECT_NE(RequestFailure::sendFailed("a"), RequestFailure::sendFailed("b"));
    EXPECT_EQ(RequestFailure::timeout(), RequestFailure::timeout());
    EXPECT_NE(RequestFailure::timeout(), RequestFailure::notRunning());
    EXPECT_NE(RequestFailure::malformed(), RequestFailure::busy());
}

TEST(RequestFailureTest, CasesAndPayloads) {
    // Class 0xFFFFFFFF checks that the full unsigned 32-bit class survives construction unchanged.
    const auto error = RequestFailure::error(0xFFFFFFFF, 7);
    EXPECT_EQ(error.kind(), RequestFailure::Kind::error);
    const auto* errorPayload = error.as<RequestFailure::Error>();
    ASSERT_NE(errorPayload, nullptr);
    EXPECT_EQ(errorPayload->errorClass, 0xFFFFFFFFu);
    EXPECT_EQ(errorPayload->errorCode, 7u);
    // as<T>() gives null when T is not the payload type of the case being held.
    EXPECT_EQ(error.as<RequestFailure::Reject>(), nullptr);
    const auto abort = RequestFailure::abort(3);
    const auto* abortPayload = abort.as<RequestFailure::Abort>();
    ASSERT_NE(abortPayload, nullptr);
    EXPECT_EQ(abortPayload->reason, 3);
    const auto sendFailed = RequestFailure::sendFailed("closed");
    const auto* sendPayload = sendFailed.as<RequestFailure::SendFailed>();
    ASSERT_NE(sendPayload, nullptr);
    EXPECT_EQ(sendPayload->text, "closed");
    EXPECT_EQ(RequestFailure::busy().kind(), RequestFailure::Kind::busy);
    EXPECT_EQ(RequestFailure::notRunning().kind(), RequestFailure::Kind::notRunning);
    // Thrown and caught as std::exception, what() gives only the case name "reject", without the
    // reason number.
    try {
        throw RequestFailure::reject(9);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "reject");
    }
}

}  // namespace
}  // namespace delver
