#include "protocol/ServiceValues.h"

#include "protocol/CharacterSet.h"

namespace delver::ServiceValues {

std::optional<std::string> contextCharacterString(std::span<const std::uint8_t> data) {
    if (data.empty()) {
        return std::nullopt;
    }
    // Only UTF-8 is taken at its word: a request names no other set in practice, and reading
    // ISO 8859-1 can never fail.
    const std::uint8_t set =
        data[0] == CharacterSet::utf8 ? CharacterSet::utf8 : CharacterSet::iso8859_1;
    return decodeCharacterString(set, data.subspan(1));
}

}  // namespace delver::ServiceValues
