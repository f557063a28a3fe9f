#include "tests/reader/support/ReaderHarness.h"

namespace delver::test {

namespace {

constexpr std::uint16_t bacnetPort = 47808;

}  // namespace

ReaderHarness::ReaderHarness(double timeoutSeconds, int retries)
    : callbacks_(std::make_shared<QueueExecutor>()),
      keepRunning_(asio::make_work_guard(context_)),
      engine_(std::make_shared<DelverEngine>(
          DelverEngine::Configuration(bacnetPort, timeoutSeconds, retries), callbacks_)),
      thread_([this] { context_.run(); }) {
    engine_->start();
}

ReaderHarness::~ReaderHarness() {
    // Every request still out completes with not-running, so every operation ends; then the
    // worker runs out of work.
    engine_->stop();
    keepRunning_.reset();
    thread_.join();
    engine_.reset();
}

}  // namespace delver::test
