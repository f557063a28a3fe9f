/*
 * Compares decoded values and reads their payloads out. operator== hands both variants to
 * std::visit with PayloadEqual. PayloadEqual has one overload for each same-type pair and a
 * template that catches every mixed pair, so values of different kinds are unequal before any
 * payload is looked at. The as… accessors return the payload when the stored alternative matches
 * and nothing otherwise, never converting between kinds.
 */
#include "protocol/BACnetValue.h"

#include "protocol/CanonicalText.h"

namespace delver {

namespace {

struct PayloadEqual {
    bool operator()(bool a, bool b) const { return a == b; }
    bool operator()(const BACnetValue::Unsigned& a, const BACnetValue::Unsigned& b) const {
        return a.value == b.value;
    }
    bool operator()(const BACnetValue::Signed& a, const BACnetValue::Signed& b) const {
        return a.value == b.value;
    }
    // Plain float comparison: NaN is unequal even to itself, and 0.0 equals -0.0; the double
    // overload behaves the same.
    bool operator()(float a, float b) const { return a == b; }
    bool operator()(double a, double b) const { return a == b; }
    bool operator()(const BACnetValue::OctetString& a, const BACnetValue::OctetString& b) const {
        return a.bytes == b.bytes;
    }
    bool operator()(const BACnetValue::CharacterString& a,
                    const BACnetValue::CharacterString& b) const {
        // "é" as one code point equals "e" followed by a combining acute accent, since both have
        // the same NFC form.
        return canonicallyEqual(a.text, b.text);
    }
    bool operator()(const BitString& a, const BitString& b) const { return a == b; }
    bool operator()(const BACnetValue::Enumerated& a, const BACnetValue::Enumerated& b) const {
        return a.value == b.value;
    }
    bool operator()(const BACnetDate& a, const BACnetDate& b) const { return a == b; }
    bool operator()(const BACnetTime& a, const BACnetTime& b) const { return a == b; }
    bool operator()(ObjectID a, ObjectID b) const { return a == b; }
    bool operator()(const BACnetValue::Context& a, const BACnetValue::Context& b) const {
        return a.tag == b.tag && a.data == b.data;
    }
    bool operator()(const BACnetValue::Constructed& a, const BACnetValue::Constructed& b) const {
        // Vector comparison calls BACnetValue's operator== on each pair of elements, so nested
        // constructed values compare by these same rules, and lists of different lengths are
        // unequal.
        return a.tag == b.tag && a.values == b.values;
    }
    bool operator()(BACnetValue::Null, BACnetValue::Null) const { return true; }
    // Reached only for pairs of different alternatives: for a same-type pair the non-template
    // overload above matches equally well, and a non-template wins such a tie.
    template <typename A, typename B>
    bool operator()(const A&, const B&) const {
        return false;
    }
};

}  // namespace

bool operator==(const BACnetValue& a, const BACnetValue& b) {
    return std::visit(PayloadEqual{}, a.storage_, b.storage_);
}

std::optional<bool> BACnetValue::asBoolean() const {
    if (const auto* v = std::get_if<bool>(&storage_))
        return *v;
    return std::nullopt;
}
std::optional<std::uint64_t> BACnetValue::asUnsigned() const {
    if (const auto* v = as<Unsigned>())
        return v->value;
    return std::nullopt;
}
std::optional<std::int64_t> BACnetValue::asSigned() const {
    if (const auto* v = as<Signed>())
        return v->value;
    return std::nullopt;
}
std::optional<float> BACnetValue::asReal() const {
    if (const auto* v = std::get_if<float>(&storage_))
        return *v;
    return std::nullopt;
}
std::optional<double> BACnetValue::asDouble() const {
    if (const auto* v = std::get_if<double>(&storage_))
        return *v;
    return std::nullopt;
}
std::optional<std::uint32_t> BACnetValue::asEnumerated() const {
    if (const auto* v = as<Enumerated>())
        return v->value;
    return std::nullopt;
}
std::optional<ObjectID> BACnetValue::asObjectID() const {
    if (const auto* v = as<ObjectID>())
        return *v;
    return std::nullopt;
}
// The pointer refers into this value's own storage, so it stays valid only while this value lives
// and is not assigned to.
const std::string* BACnetValue::asCharacterString() const {
    if (const auto* v = as<CharacterString>())
        return &v->text;
    return nullptr;
}

}  // namespace delver
