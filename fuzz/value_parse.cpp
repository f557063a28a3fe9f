// Any typed text against every writable kind: a real or double that comes out is finite, and
// its own text reads back as the same number.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "protocol/ValueFormatter.h"

namespace {

using delver::BACnetValue;
namespace ValueFormatter = delver::ValueFormatter;

// Only real and double values are checked; any other kind returns here untouched.
void checkNumber(const BACnetValue& value, const std::optional<BACnetValue>& current) {
    double number = 0;
    if (const auto real = value.asReal()) {
        number = *real;
    } else if (const auto dbl = value.asDouble()) {
        number = *dbl;
    } else {
        return;
    }
    // Parsing must never produce a NaN or an infinity.
    if (!std::isfinite(number)) {
        std::abort();
    }
    // The reparse always uses analogValue, whichever object type produced the value, together with
    // the caller's current value.
    const auto again = ValueFormatter::parse(ValueFormatter::text(value), current,
                                             delver::ObjectType::analogValue);
    if (!again || !(*again == value)) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // No current value, plus a zero of each kind, so the same text is parsed as each of them in
    // turn.
    const std::optional<BACnetValue> currents[] = {
        std::nullopt,
        BACnetValue::real(0),
        BACnetValue::doubleReal(0),
        BACnetValue::unsignedInteger(0),
        BACnetValue::signedInteger(0),
        BACnetValue::enumerated(0),
        BACnetValue::boolean(false),
        BACnetValue::characterString(""),
    };
    for (const auto& current : currents) {
        // With eight currents and two object types, each input goes through sixteen parses.
        for (const auto type : {delver::ObjectType::analogValue, delver::ObjectType::binaryValue}) {
            if (const auto value = ValueFormatter::parse(text, current, type)) {
                // When there is no current value, the reparse gets real(0) as its current value
                // instead.
                checkNumber(*value,
                            current ? current : std::optional<BACnetValue>(BACnetValue::real(0)));
                (void)ValueFormatter::text(*value);
            }
        }
    }
    return 0;
}
