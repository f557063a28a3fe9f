#pragma once

#include "link/Asio.h"

namespace delver {

// Reader work is cancelled cooperatively, through the Asio cancellation slot of the coroutine
// that runs it. The check sits only where a later request would otherwise start; a request
// already handed to the engine is never withdrawn.
//
// In a coroutine: `throwIfCancelled(co_await asio::this_coro::cancellation_state);`
inline void throwIfCancelled(const asio::cancellation_state& state) {
    if (state.cancelled() != asio::cancellation_type::none) {
        throw asio::system_error(asio::error::operation_aborted);
    }
}

}  // namespace delver
