// The readers' worker thread: runs until told to finish and out of work.
#include "app/ReaderThread.h"

namespace delver {

ReaderThread::ReaderThread()
    : keepRunning_(asio::make_work_guard(context_)), thread_([this] {
          context_.run();
          finished_.store(true);
      }) {}

ReaderThread::~ReaderThread() {
    keepRunning_.reset();
    context_.stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ReaderThread::finish() {
    asio::post(context_, [this] { keepRunning_.reset(); });
}

}  // namespace delver
