#include <string>
#include <variant>

#include "protocol/BACnetNames.h"
#include "protocol/FloatText.h"
#include "protocol/ValueFormatter.h"

namespace delver::ValueFormatter {

namespace {

std::string hexBytes(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

template <typename Values, typename TextOf>
std::string joined(const Values& values, TextOf textOf) {
    std::string out;
    bool first = true;
    for (const auto& value : values) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += textOf(value);
    }
    return out;
}

struct PlainText {
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const BACnetValue::Unsigned& v) const { return std::to_string(v.value); }
    std::string operator()(const BACnetValue::Signed& v) const { return std::to_string(v.value); }
    std::string operator()(float v) const { return floatText(v); }
    std::string operator()(double v) const { return floatText(v); }
    std::string operator()(const BACnetValue::OctetString& v) const { return hexBytes(v.bytes); }
    std::string operator()(const BACnetValue::CharacterString& v) const { return v.text; }
    std::string operator()(const BitString& v) const {
        std::string out;
        out.reserve(v.bits.size());
        for (bool bit : v.bits) {
            out += bit ? '1' : '0';
        }
        return out;
    }
    std::string operator()(const BACnetValue::Enumerated& v) const {
        return std::to_string(v.value);
    }
    std::string operator()(const BACnetDate& v) const { return v.description(); }
    std::string operator()(const BACnetTime& v) const { return v.description(); }
    std::string operator()(ObjectID v) const {
        return BACnetNames::objectTypeName(v.type()) + " " + std::to_string(v.instance());
    }
    std::string operator()(const BACnetValue::Context& v) const {
        std::string out = "[";
        out += std::to_string(v.tag);
        out += "] ";
        out += hexBytes(v.data);
        return out;
    }
    std::string operator()(const BACnetValue::Constructed& v) const {
        std::string out = "{";
        out += joined(v.values, [](const BACnetValue& inner) { return text(inner); });
        out += '}';
        return out;
    }
    std::string operator()(BACnetValue::Null) const { return "null"; }
};

std::string statusFlagsText(const BitString& flags) {
    const auto names = BACnetNames::statusFlagNames();
    std::string out;
    for (std::size_t bit = 0; bit < names.size() && bit < flags.bits.size(); ++bit) {
        if (flags.bits[bit]) {
            if (!out.empty()) {
                out += ", ";
            }
            out += names[bit];
        }
    }
    return out.empty() ? "–" : out;
}

// Binary objects' present value and the values around it, 0 and 1 as words.
std::string binaryStateText(std::uint32_t state) {
    switch (state) {
        case 0:
            return "inactive";
        case 1:
            return "active";
        default:
            return std::to_string(state);
    }
}

std::string enumeratedText(std::uint32_t value, PropertyID property, ObjectType objectType) {
    switch (property.rawValue()) {
        case PropertyID::eventState.rawValue():
            return BACnetNames::eventStateName(value);
        case PropertyID::objectType.rawValue():
            return BACnetNames::objectTypeName(ObjectType(value));
        case PropertyID::polarity.rawValue():
            return value == 0 ? "normal" : value == 1 ? "reverse" : std::to_string(value);
        case PropertyID::presentValue.rawValue():
        case PropertyID::priorityArray.rawValue():
        case PropertyID::relinquishDefault.rawValue():
            return objectType.isBinary() ? binaryStateText(value) : std::to_string(value);
        case PropertyID::reliability.rawValue():
            return BACnetNames::reliabilityName(value);
        case PropertyID::segmentationSupported.rawValue():
            return BACnetNames::segmentationName(value);
        case PropertyID::systemStatus.rawValue():
            return BACnetNames::systemStatusName(value);
        case PropertyID::units.rawValue():
            return BACnetNames::unitsName(value);
        default:
            return std::to_string(value);
    }
}

}  // namespace

std::string text(const BACnetValue& value) {
    return std::visit(PlainText{}, value.storage());
}

std::string propertyText(const BACnetValue& value, PropertyID property, ObjectType objectType) {
    if (const auto* bits = value.as<BitString>(); bits && property == PropertyID::statusFlags) {
        return statusFlagsText(*bits);
    }
    if (const auto* list = value.as<BACnetValue::Constructed>()) {
        std::string text = "{";
        text += joined(list->values, [&](const BACnetValue& inner) {
            return propertyText(inner, property, objectType);
        });
        text += '}';
        return text;
    }
    if (const auto number = value.asEnumerated()) {
        return enumeratedText(*number, property, objectType);
    }
    return text(value);
}

std::string listText(const std::vector<BACnetValue>& values, PropertyID property,
                     ObjectType objectType) {
    return joined(values, [&](const BACnetValue& value) {
        return propertyText(value, property, objectType);
    });
}

}  // namespace delver::ValueFormatter
