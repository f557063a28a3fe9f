// Starting reader operations from the model's side: outcomes and progress arrive through the
// callback executor, never on the reader's own thread.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

TEST_F(ScriptedReaderTest, OutcomesArriveThroughTheCallbackExecutor) {
    device.setScript([](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readPropertyMultiple) {
            return std::vector<Bytes>{multipleAnswer(request, echoResult)};
        }
        return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 4, 26)};
    });
    auto reader = readerWith(1476);
    const auto callbackThread = [this] {
        std::promise<std::thread::id> id;
        harness.callbacks()->post([&id] { id.set_value(std::this_thread::get_id()); });
        return id.get_future().get();
    }();

    // A value.
    auto onThread = std::make_shared<std::atomic<bool>>(false);
    OutcomeCatcher<std::vector<ReadAccessResult>> values;
    startReaderTask(*reader, reader->readPropertyMultiple(specsOf(2, {85})), harness.callbacks(),
                    [values, onThread, callbackThread](auto outcome) mutable {
                        *onThread = std::this_thread::get_id() == callbackThread;
                        values.callback()(std::move(outcome));
                    });
    const auto valueOutcome = values.wait();
    EXPECT_TRUE(*onThread);
    ASSERT_NE(valueOutcome.value(), nullptr);
    EXPECT_EQ(valueOutcome.value()->size(), 2u);
    EXPECT_EQ(valueOutcome.failure(), nullptr);
    EXPECT_FALSE(valueOutcome.wasCancelled());

    // A failure of an operation without a result.
    OutcomeCatcher<void> refused;
    const ReinitializeDevice warmstart{ReinitializeDevice::State::warmstart, "secret"};
    startReaderTask(*reader, reader->reinitializeDevice(warmstart), harness.callbacks(),
                    refused.callback());
    const auto refusedOutcome = refused.wait();
    ASSERT_NE(refusedOutcome.failure(), nullptr);
    EXPECT_EQ(*refusedOutcome.failure(), RequestFailure::passwordFailure());
    EXPECT_EQ(refusedOutcome.value(), nullptr);

    // Cancelling after the end changes nothing.
    OutcomeCatcher<void> done;
    auto task = startReaderTask(
        *reader, reader->subscribeCOV(ObjectID(ObjectType::analogInput, 1), 1, std::nullopt),
        harness.callbacks(), done.callback());
    EXPECT_NE(done.wait().failure(), nullptr);  // the script refuses it with password-failure
    task.cancel();
}

TEST_F(ScriptedReaderTest, DroppedTasksStopAndTheirOutcomesNeverArrive) {
    // Reads of two devices at once, dropped together while each has its first batch out. A drop
    // is asynchronous: it reaches each read on the read's strand, and only checks after that stop
    // it. So each device holds its first answer until the drop has reached its reader, and the
    // first device drops both only once the other has its batch too.
    auto reader = readerWith(1476);  // batches of 30 references
    ScriptedDevice other;
    auto otherReader = harness.reader(other.discovered(deviceInstance, 1476));
    struct Signal {
        std::shared_ptr<std::promise<void>> promise = std::make_shared<std::promise<void>>();
        std::shared_future<void> future = promise->get_future().share();
        void wait() const { future.wait_for(watchdog(30s)); }
    };
    const Signal otherAsked;
    const Signal reachedFirst;
    const Signal reachedOther;
    std::promise<std::vector<ReaderTask>> started;
    auto tasks = started.get_future().share();
    auto multiples = std::make_shared<std::atomic<int>>(0);
    device.setScript([=, strand = reader->executor(),
                      otherStrand = otherReader->executor()](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readPropertyMultiple && ++*multiples == 1) {
            otherAsked.wait();
            ReaderTask::dropAll(tasks.get());
            // dropAll cancels from the first task's strand; a job posted there after it, and from
            // there to each reader's strand, runs after each cancel.
            asio::post(strand, [=] {
                asio::post(strand, [=] { reachedFirst.promise->set_value(); });
                asio::post(otherStrand, [=] { reachedOther.promise->set_value(); });
            });
            reachedFirst.wait();
        }
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto otherMultiples = std::make_shared<std::atomic<int>>(0);
    other.setScript([=](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readPropertyMultiple && ++*otherMultiples == 1) {
            otherAsked.promise->set_value();
            reachedOther.wait();
        }
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });

    // Each callback tells whether it was called, and when it is let go.
    struct Watched {
        std::shared_ptr<std::atomic<bool>> called = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::promise<void>> released = std::make_shared<std::promise<void>>();
        std::function<void(ReaderOutcome<std::vector<ReadAccessResult>>)> callback() const {
            auto onRelease = std::shared_ptr<void>(
                nullptr, [released = released](void*) { released->set_value(); });
            return [called = called, onRelease](auto) { *called = true; };
        }
    };
    Watched first;
    Watched second;
    std::vector<ReaderTask> both{
        startReaderTask(*reader, reader->readPropertyMultiple(specsOf(45, {85})),
                        harness.callbacks(), first.callback()),
        startReaderTask(*otherReader, otherReader->readPropertyMultiple(specsOf(45, {85})),
                        harness.callbacks(), second.callback())};
    started.set_value(both);
    both.clear();
    for (const Watched* watched : {&first, &second}) {
        ASSERT_EQ(watched->released->get_future().wait_for(watchdog(30s)),
                  std::future_status::ready);
    }

    // A read started afterwards comes back through the executor, after anything posted before.
    OutcomeCatcher<std::vector<ReadAccessResult>> later;
    startReaderTask(*reader, reader->readPropertyMultiple(specsOf(2, {85})), harness.callbacks(),
                    later.callback());
    ASSERT_NE(later.wait().value(), nullptr);
    EXPECT_FALSE(*first.called);
    EXPECT_FALSE(*second.called);
    // The batches already out were answered; neither read sent anything after its own.
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{30, 2}));
    EXPECT_EQ(multipleSizes(other), (std::vector<std::size_t>{30}));
}

// A result that counts how often it was copied on its way.
struct CountedResult {
    CountedResult() = default;
    explicit CountedResult(std::shared_ptr<std::atomic<int>> counter)
        : copies(std::move(counter)) {}
    CountedResult(const CountedResult& other) : copies(other.copies) {
        if (copies) {
            ++*copies;
        }
    }
    CountedResult(CountedResult&&) noexcept = default;
    CountedResult& operator=(const CountedResult& other) {
        copies = other.copies;
        if (copies) {
            ++*copies;
        }
        return *this;
    }
    CountedResult& operator=(CountedResult&&) noexcept = default;
    ~CountedResult() = default;

    std::shared_ptr<std::atomic<int>> copies;
};

asio::awaitable<CountedResult> countedResult(std::shared_ptr<std::atomic<int>> copies) {
    CountedResult result(std::move(copies));
    co_return result;
}

TEST_F(ScriptedReaderTest, AnOutcomeReachesItsCallbackWithoutACopy) {
    // A device's answer can be large (thousands of rows): it is moved from the operation to the
    // callback, never copied.
    auto reader = readerWith(1476);
    auto copies = std::make_shared<std::atomic<int>>(0);
    OutcomeCatcher<CountedResult> catcher;
    startReaderTask(*reader, countedResult(copies), harness.callbacks(), catcher.callback());
    const auto outcome = catcher.wait();
    ASSERT_NE(outcome.value(), nullptr);
    EXPECT_EQ(outcome.value()->copies, copies);
    EXPECT_EQ(copies->load(), 0);
}

TEST_F(ScriptedReaderTest, PostingProgressReportsOnTheCallbackExecutor) {
    device.setScript([](const ReceivedAPDU& request) {
        if (request.service == ScriptedDevice::readProperty) {
            if (!requestedProperty(request.data).index) {
                return std::vector<Bytes>{wire::abortPDU(request.invokeID, 4)};
            }
            return std::vector<Bytes>{wire::complexACK(
                request.invokeID, request.service,
                wire::readPropertyAck(deviceObject, 76, 0, wire::applicationUnsigned(75)))};
        }
        return std::vector<Bytes>{multipleAnswer(request, [](const RequestedProperty& p) {
            return wire::resultValue(76, *p.index,
                                     wire::applicationObject(wire::packed(0, *p.index)));
        })};
    });
    auto reader = readerWith(1476);
    struct Reports {
        std::mutex mutex;
        std::vector<std::pair<int, int>> seen;
        std::vector<std::thread::id> threads;
    };
    auto reports = std::make_shared<Reports>();
    OutcomeCatcher<std::vector<ObjectID>> catcher;
    const auto progress = postingProgress(harness.callbacks(), [reports](int done, int total) {
        std::lock_guard lock(reports->mutex);
        reports->seen.push_back({done, total});
        reports->threads.push_back(std::this_thread::get_id());
    });
    startReaderTask(*reader, reader->readObjectList(progress), harness.callbacks(),
                    catcher.callback());
    const auto outcome = catcher.wait();
    ASSERT_NE(outcome.value(), nullptr);
    EXPECT_EQ(outcome.value()->size(), 75u);
    std::lock_guard lock(reports->mutex);
    // Reports are posted before the outcome, on the same serial executor, so all are in.
    EXPECT_EQ(reports->seen, (std::vector<std::pair<int, int>>{{50, 75}, {75, 75}}));
    std::promise<std::thread::id> id;
    harness.callbacks()->post([&id] { id.set_value(std::this_thread::get_id()); });
    const auto callbackThread = id.get_future().get();
    for (const auto& thread : reports->threads) {
        EXPECT_EQ(thread, callbackThread);
    }
}

// Two operations of one reader interleave while they wait; a size refusal met by one shrinks the
// batches of the other from its next batch on.
TEST_F(ScriptedReaderTest, OperationsShareWhatTheReaderLearns) {
    device.setScript([](const ReceivedAPDU& request) {
        if (requestedProperties(request.data).size() > 10) {
            return std::vector<Bytes>{wire::rejectPDU(request.invokeID, 1)};
        }
        std::this_thread::sleep_for(2ms);
        return std::vector<Bytes>{multipleAnswer(request, echoResult)};
    });
    auto reader = readerWith(1476);  // batch 30
    auto first =
        asio::co_spawn(harness.workers(), reader->readPropertyMultiple(specsOf(20, {85, 111, 117})),
                       asio::use_future);
    auto second =
        asio::co_spawn(harness.workers(), reader->readPropertyMultiple(specsOf(20, {77, 28, 36})),
                       asio::use_future);
    ASSERT_EQ(first.wait_for(30s), std::future_status::ready);
    ASSERT_EQ(second.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(first.get().size(), 20u);
    EXPECT_EQ(second.get().size(), 20u);
    const auto sizes = multipleSizes(device);
    // Each operation is refused at most at 30 and 15 before the other's refusals reach it.
    std::size_t refused = 0;
    for (auto size : sizes) {
        refused += size > 10 ? 1 : 0;
    }
    EXPECT_LE(refused, 4u);
    // Refusals of both may each halve it: at most 7, never below 1.
    const int batch = harness.run(reader->batch());
    EXPECT_LE(batch, 7);
    EXPECT_GE(batch, 1);
}

}  // namespace
}  // namespace delver::test
