// The readers' worker thread: runs until told to finish and out of work.
#include "app/ReaderWorkers.h"

namespace delver {

ReaderWorkers::ReaderWorkers()
    : keepRunning_(asio::make_work_guard(context_)), thread_([this] {
          context_.run();
          finished_.store(true);
      }) {}

ReaderWorkers::~ReaderWorkers() {
    keepRunning_.reset();
    context_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ReaderWorkers::finish() {
    asio::post(context_, [this] { keepRunning_.reset(); });
}

}  // namespace delver
