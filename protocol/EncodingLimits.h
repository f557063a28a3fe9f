#pragma once

#include <cstddef>
#include <stdexcept>

namespace delver {

// Encoders take only what their wire form can express. A field too small for its value is a
// caller's fault: it is refused here rather than wrapped into a corrupt frame.
inline void requireFits(bool fits, const char* what) {
    if (!fits)
        throw std::length_error(what);
}

}  // namespace delver
