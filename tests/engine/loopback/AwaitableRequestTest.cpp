/*
 * Tests the coroutine form of DelverEngine::request, awaited from a coroutine spawned on an
 * io_context running on its own thread. ask() sends one ReadProperty and records in an Outcome
 * either the response or the RequestFailure thrown, plus the thread it resumed on. It hands the
 * Outcome out through a std::promise, so the test thread can wait with a timeout. A FakeDevice
 * script answers each request carrying an invoke ID, so each case sets the reply. The second test
 * cancels the awaiting coroutine and checks that the engine still treats its request as
 * outstanding.
 */
#include <gtest/gtest.h>

#include <future>

#include "tests/engine/support/Answers.h"
#include "tests/engine/support/EngineUnderTest.h"
#include "tests/engine/support/FakeDevice.h"

// The coroutine form of a request, as the device reader awaits it on an executor of its own.
namespace delver::test {
namespace {

const Bytes readName = hex("0C 02 00 04 D2 19 4D");

// An io_context on a thread of its own: the reader's executor.
struct CallerThread {
    // Members are built in declaration order: context first, then the guard that keeps run() from
    // returning while idle, then the thread that calls run().
    CallerThread() : work(asio::make_work_guard(context)), thread([this] { context.run(); }) {}
    ~CallerThread() {
        // Dropping the guard lets run() return once queued work ends; without it join() would
        // block forever.
        work.reset();
        thread.join();
    }
    asio::io_context context;
    asio::executor_work_guard<asio::io_context::executor_type> work;
    std::thread thread;
};

struct Outcome {
    std::optional<DelverEngine::Response> response;
    std::optional<RequestFailure> failure;
    bool otherError = false;
    // Compared with the CallerThread's id to show the coroutine resumed on the caller's executor,
    // not the engine's thread.
    std::thread::id resumedOn;
};

asio::awaitable<void> ask(DelverEngine& engine, DeviceAddress device,
                          std::promise<Outcome>& result) {
    Outcome outcome;
    try {
        outcome.response =
            co_await engine.request(ConfirmedService::readProperty, readName, std::move(device));
    } catch (const RequestFailure& failure) {
        outcome.failure = failure;
    } catch (...) {
        // Any other exception only sets this flag, which each case expects to stay false.
        outcome.otherError = true;
    }
    outcome.resumedOn = std::this_thread::get_id();
    result.set_value(outcome);
}

TEST(EngineAwaitableRequestTest, ResumesOnTheCallersExecutorWithTheAnswerOrTheFailure) {
    struct Case {
        const char* name;
        std::function<Bytes(std::uint8_t)> answer;
        std::optional<DelverEngine::Response> response;
        std::optional<RequestFailure> failure;
    };
    const Case cases[] = {
        {"complex-ACK", [](std::uint8_t id) { return answer::complexACK(id, hex("21 05")); },
         DelverEngine::Response::complex(hex("21 05")), std::nullopt},
        {"reject", [](std::uint8_t id) { return answer::reject(id, 9); }, std::nullopt,
         RequestFailure::reject(9)},
    };
    CallerThread caller;
    EngineUnderTest t;
    t.engine.start();
    // Each case gets a fresh device and promise but shares the engine and caller thread.
    for (const auto& c : cases) {
        FakeDevice device;
        device.setScript([&c](const ReceivedDatagram& datagram) {
            std::vector<Reply> replies;
            // Only datagrams with an invoke ID are answered, and the reply carries that same ID so
            // it matches the pending request.
            if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
                replies.push_back({c.answer(*id)});
            }
            return replies;
        });
        std::promise<Outcome> result;
        asio::co_spawn(caller.context,
                       ask(t.engine, DeviceAddress{device.endpoint(), std::nullopt}, result),
                       asio::detached);
        auto future = result.get_future();
        ASSERT_EQ(future.wait_for(3s), std::future_status::ready) << c.name;
        const Outcome outcome = future.get();
        EXPECT_EQ(outcome.response, c.response) << c.name;
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
        EXPECT_FALSE(outcome.otherError) << c.name;
        EXPECT_EQ(outcome.resumedOn, caller.thread.get_id()) << c.name;
    }
}

// Cancelling the awaiting coroutine does not withdraw its request: the device's next request
// still waits for the first one's answer.
TEST(EngineAwaitableRequestTest, ACancelledCallerDoesNotWithdrawItsRequest) {
    FakeDevice device;
    device.setScript([](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        if (const auto id = FakeDevice::invokeIDOf(datagram.bytes)) {
            // Each answer is held back 300 ms, keeping the first request open while the second is
            // queued behind it.
            replies.push_back({answer::simpleACK(*id), 300ms});
        }
        return replies;
    });
    CallerThread caller;
    EngineUnderTest t;
    t.engine.start();
    const DeviceAddress address{device.endpoint(), std::nullopt};

    asio::cancellation_signal cancel;
    std::promise<Outcome> result;
    asio::co_spawn(caller.context, ask(t.engine, address, result),
                   asio::bind_cancellation_slot(cancel.slot(), asio::detached));
    ASSERT_TRUE(device.waitForReceived(1, 2s));
    // The signal is emitted from inside the caller's context, on the thread where the coroutine's
    // slot is used.
    asio::post(caller.context, [&] { cancel.emit(asio::cancellation_type::all); });
    t.engine.request(ConfirmedService::readProperty, readName, address,
                     t.recorder.completion("next"));

    ASSERT_TRUE(t.recorder.waitForCompletion("next", 3s));
    const auto sent = device.received();
    ASSERT_EQ(sent.size(), 2u);
    const double apart = std::chrono::duration<double, std::milli>(sent[1].at - sent[0].at).count();
    // If the second request had gone out without waiting for the first answer, the gap would be
    // far below 300 ms; 290 allows 10 ms of timer slack.
    EXPECT_GE(apart, 290);
    // The coroutine got its answer all the same.
    auto future = result.get_future();
    ASSERT_EQ(future.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(future.get().response, DelverEngine::Response::simple());
}

}  // namespace
}  // namespace delver::test
