#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/BitString.h"
#include "protocol/Bytes.h"
#include "protocol/DateTime.h"
#include "protocol/ObjectID.h"

namespace delver {

// One decoded BACnet value, a tree. The alternatives are in the order of `Kind`; for the
// application-tagged kinds the index is the application tag minus one, and null (tag 0) is last.
class BACnetValue {
  public:
    enum class Kind : std::uint8_t {
        boolean,
        unsignedInteger,
        signedInteger,
        real,
        doubleReal,
        octetString,
        characterString,
        bitString,
        enumerated,
        date,
        time,
        objectID,
        context,
        constructed,
        null,
    };

    struct Unsigned {
        std::uint64_t value = 0;
    };
    struct Signed {
        std::int64_t value = 0;
    };
    struct OctetString {
        Bytes bytes;
    };
    struct CharacterString {
        std::string text;  // UTF-8
    };
    struct Enumerated {
        std::uint32_t value = 0;
    };
    // A context-tagged primitive, kept raw; each service gives it meaning by its tag.
    struct Context {
        std::uint8_t tag = 0;
        Bytes data;
    };
    // Values between an opening and a closing tag with this number.
    struct Constructed {
        std::uint8_t tag = 0;
        std::vector<BACnetValue> values;
    };
    struct Null {};

    using Storage =
        std::variant<bool, Unsigned, Signed, float, double, OctetString, CharacterString, BitString,
                     Enumerated, BACnetDate, BACnetTime, ObjectID, Context, Constructed, Null>;

    BACnetValue() : storage_(Null{}) {}

    static BACnetValue boolean(bool v) { return BACnetValue(std::in_place_index<0>, v); }
    static BACnetValue unsignedInteger(std::uint64_t v) {
        return BACnetValue(std::in_place_index<1>, Unsigned{v});
    }
    static BACnetValue signedInteger(std::int64_t v) {
        return BACnetValue(std::in_place_index<2>, Signed{v});
    }
    static BACnetValue real(float v) { return BACnetValue(std::in_place_index<3>, v); }
    static BACnetValue doubleReal(double v) { return BACnetValue(std::in_place_index<4>, v); }
    static BACnetValue octetString(Bytes v) {
        return BACnetValue(std::in_place_index<5>, OctetString{std::move(v)});
    }
    static BACnetValue characterString(std::string v) {
        return BACnetValue(std::in_place_index<6>, CharacterString{std::move(v)});
    }
    static BACnetValue bitString(BitString v) {
        return BACnetValue(std::in_place_index<7>, std::move(v));
    }
    static BACnetValue enumerated(std::uint32_t v) {
        return BACnetValue(std::in_place_index<8>, Enumerated{v});
    }
    static BACnetValue date(BACnetDate v) { return BACnetValue(std::in_place_index<9>, v); }
    static BACnetValue time(BACnetTime v) { return BACnetValue(std::in_place_index<10>, v); }
    static BACnetValue objectID(ObjectID v) { return BACnetValue(std::in_place_index<11>, v); }
    static BACnetValue context(std::uint8_t tag, Bytes data) {
        return BACnetValue(std::in_place_index<12>, Context{tag, std::move(data)});
    }
    static BACnetValue constructed(std::uint8_t tag, std::vector<BACnetValue> values) {
        return BACnetValue(std::in_place_index<13>, Constructed{tag, std::move(values)});
    }
    static BACnetValue null() { return BACnetValue(std::in_place_index<14>); }

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    const Storage& storage() const { return storage_; }

    // The payload when the value is of that alternative, else null.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&storage_);
    }

    std::optional<bool> asBoolean() const;
    std::optional<std::uint64_t> asUnsigned() const;
    std::optional<std::int64_t> asSigned() const;
    std::optional<float> asReal() const;
    std::optional<double> asDouble() const;
    std::optional<std::uint32_t> asEnumerated() const;
    std::optional<ObjectID> asObjectID() const;
    const std::string* asCharacterString() const;

    // Same kind and equal payloads: reals compare as numbers (NaN never equal), texts by
    // canonical equivalence, constructed values element by element.
    friend bool operator==(const BACnetValue& a, const BACnetValue& b);

  private:
    // Builds the alternative in place: no temporary to move from and destroy.
    template <std::size_t index, typename... Args>
    explicit BACnetValue(std::in_place_index_t<index> at, Args&&... args)
        : storage_(at, std::forward<Args>(args)...) {}

    Storage storage_;
};

}  // namespace delver
