#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "link/UDPLink.h"

namespace delver {

// Numbers the starts of an owner of links, so that a datagram handed over by a link of an earlier
// start (one already taken up when the links were replaced) is dropped rather than taken for one
// of the new links.
class LinkGeneration {
  public:
    // Starts a new generation; the handler given back passes datagrams on to `handler` only while
    // that generation is the current one. Give it to every link of the new start.
    UDPLink::Handler begin(UDPLink::Handler handler) {
        const std::uint64_t mine = ++*counter_;
        return
            [counter = counter_, mine, next = std::move(handler)](Bytes bytes, IPEndpoint sender) {
                if (counter->load() == mine) {
                    next(std::move(bytes), sender);
                }
            };
    }

    // 0 before the first start.
    std::uint64_t current() const { return counter_->load(); }

  private:
    // Shared with the handlers, which may outlive this object inside pending receives.
    std::shared_ptr<std::atomic<std::uint64_t>> counter_ =
        std::make_shared<std::atomic<std::uint64_t>>(0);
};

}  // namespace delver
