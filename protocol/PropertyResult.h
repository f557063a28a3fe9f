#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/PropertyReference.h"
#include "protocol/RequestFailure.h"

namespace delver {

// One property of a ReadPropertyMultiple answer or a change-of-value notification.
struct PropertyResult {
    // The property's values, or the failure the device reported for it.
    class Outcome {
      public:
        enum class Kind : std::uint8_t { value, failure };

        static Outcome value(std::vector<BACnetValue> values) {
            return Outcome(std::in_place_index<0>, std::move(values));
        }
        static Outcome failure(RequestFailure failure) {
            return Outcome(std::in_place_index<1>, std::move(failure));
        }

        Kind kind() const { return static_cast<Kind>(storage_.index()); }
        // The values of a value outcome, else null.
        const std::vector<BACnetValue>* asValues() const { return std::get_if<0>(&storage_); }
        // The failure of a failure outcome, else null.
        const RequestFailure* asFailure() const { return std::get_if<1>(&storage_); }

        friend bool operator==(const Outcome& a, const Outcome& b) {
            return a.storage_ == b.storage_;
        }

      private:
        using Storage = std::variant<std::vector<BACnetValue>, RequestFailure>;
        template <std::size_t index, typename Payload>
        Outcome(std::in_place_index_t<index> at, Payload&& payload)
            : storage_(at, std::forward<Payload>(payload)) {}

        Storage storage_;
    };

    PropertyReference reference;
    Outcome outcome;

    // The list of a value outcome; null for a failure.
    const std::vector<BACnetValue>* values() const { return outcome.asValues(); }

    friend bool operator==(const PropertyResult&, const PropertyResult&) = default;
};

}  // namespace delver
