/*
 * Turns decoded values into display text through one Sink that caps how many bytes are kept. Each
 * public entry makes a Sink and passes it down. Plain text goes through the PlainText visitor.
 * Property text first handles status flags, lists and enumerations, so the property and object
 * type choose the words, and uses plain text for everything else. Lists on both paths go through
 * addJoined, which stops before the next element once the Sink is full.
 */
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "protocol/BACnetNames.h"
#include "protocol/FloatText.h"
#include "protocol/OneLineText.h"
#include "protocol/ValueFormatter.h"

namespace delver::ValueFormatter {

namespace {

// Where a value's text is written: at most `budget` bytes, the first bytes of the whole text,
// so that a huge value costs no more than the part of its text that is kept.
class Sink {
  public:
    // The default budget is the largest size, so the entries that take no limit keep the whole
    // text.
    explicit Sink(std::size_t budget = std::numeric_limits<std::size_t>::max()) : budget_(budget) {}
    bool full() const { return text_.size() >= budget_; }
    void add(std::string_view part) {
        if (!full()) {
            // Appends only what still fits: with a budget of 10 and 8 bytes kept, adding "hello"
            // keeps "he", after which full() is true and later adds do nothing.
            text_.append(part.substr(0, budget_ - text_.size()));
        }
    }
    void add(char c) {
        if (!full()) {
            text_ += c;
        }
    }
    std::string take() { return std::move(text_); }

  private:
    std::size_t budget_;
    std::string text_;
};

// Two upper-case hex digits per byte, high nibble first, with a space between bytes: {0x3A, 0x05}
// gives "3A 05"; it stops once the Sink is full.
void addHexBytes(Sink& out, const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size() && !out.full(); ++i) {
        if (i > 0) {
            out.add(' ');
        }
        out.add(digits[bytes[i] >> 4]);
        out.add(digits[bytes[i] & 0x0F]);
    }
}

template <typename Values, typename AddText>
void addJoined(Sink& out, const Values& values, AddText addText) {
    bool first = true;
    for (const auto& value : values) {
        if (out.full()) {
            return;
        }
        if (!first) {
            out.add(", ");
        }
        first = false;
        addText(value);
    }
}

void addText(Sink& out, const BACnetValue& value);

// One call for each kind of value the storage can hold, each writing that kind's plain text into
// the shared Sink.
struct PlainText {
    Sink& out;

    void operator()(bool v) const { out.add(v ? "true" : "false"); }
    void operator()(const BACnetValue::Unsigned& v) const { out.add(std::to_string(v.value)); }
    void operator()(const BACnetValue::Signed& v) const { out.add(std::to_string(v.value)); }
    void operator()(float v) const { out.add(floatText(v)); }
    void operator()(double v) const { out.add(floatText(v)); }
    void operator()(const BACnetValue::OctetString& v) const { addHexBytes(out, v.bytes); }
    void operator()(const BACnetValue::CharacterString& v) const { out.add(v.text); }
    void operator()(const BitString& v) const {
        for (std::size_t i = 0; i < v.bits.size() && !out.full(); ++i) {
            out.add(v.bits[i] ? '1' : '0');
        }
    }
    void operator()(const BACnetValue::Enumerated& v) const { out.add(std::to_string(v.value)); }
    void operator()(const BACnetDate& v) const { out.add(v.description()); }
    void operator()(const BACnetTime& v) const { out.add(v.description()); }
    void operator()(ObjectID v) const {
        out.add(BACnetNames::objectTypeName(v.type()) + " " + std::to_string(v.instance()));
    }
    // Shows the tag in brackets and the raw data in hex, so tag 3 with bytes 01 02 gives "[3] 01
    // 02".
    void operator()(const BACnetValue::Context& v) const {
        out.add('[');
        out.add(std::to_string(v.tag));
        out.add("] ");
        addHexBytes(out, v.data);
    }
    void operator()(const BACnetValue::Constructed& v) const {
        out.add('{');
        // Inner values get plain text, and nested lists get their own braces, as in "{1, {2, 3}}".
        addJoined(out, v.values, [this](const BACnetValue& inner) { addText(out, inner); });
        out.add('}');
    }
    void operator()(BACnetValue::Null) const { out.add("null"); }
};

void addText(Sink& out, const BACnetValue& value) {
    std::visit(PlainText{out}, value.storage());
}

// Names only the bits that are both set and named, in bit order, joined with ", ". With no such
// bit the text is a dash.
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

// The property picks the naming. For present value, priority array and relinquish default, 0 and 1
// become words only on binary object types, so on an analog object 1 stays "1".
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

void addPropertyText(Sink& out, const BACnetValue& value, PropertyID property,
                     ObjectType objectType) {
    // Status flags are checked first so their bits become names rather than 1s and 0s; any other
    // bit string takes the plain path.
    if (const auto* bits = value.as<BitString>(); bits && property == PropertyID::statusFlags) {
        out.add(statusFlagsText(*bits));
    } else if (const auto* list = value.as<BACnetValue::Constructed>()) {
        out.add('{');
        addJoined(out, list->values, [&](const BACnetValue& inner) {
            addPropertyText(out, inner, property, objectType);
        });
        out.add('}');
    } else if (const auto number = value.asEnumerated()) {
        out.add(enumeratedText(*number, property, objectType));
    } else {
        addText(out, value);
    }
}

void addListText(Sink& out, const std::vector<BACnetValue>& values, PropertyID property,
                 ObjectType objectType) {
    addJoined(out, values,
              [&](const BACnetValue& value) { addPropertyText(out, value, property, objectType); });
}

}  // namespace

// These three entries use a Sink with no limit, so the whole text is returned.
std::string text(const BACnetValue& value) {
    Sink out;
    addText(out, value);
    return out.take();
}

std::string propertyText(const BACnetValue& value, PropertyID property, ObjectType objectType) {
    Sink out;
    addPropertyText(out, value, property, objectType);
    return out.take();
}

std::string listText(const std::vector<BACnetValue>& values, PropertyID property,
                     ObjectType objectType) {
    Sink out;
    addListText(out, values, property, objectType);
    return out.take();
}

std::string listText(const std::vector<BACnetValue>& values, PropertyID property,
                     ObjectType objectType, std::size_t maxBytes) {
    // The cut looks at no byte past the limit and the code point that starts there.
    Sink out(maxBytes + 4);
    addListText(out, values, property, objectType);
    // The 4 bytes of budget beyond maxBytes cover the longest UTF-8 code point, so the cut sees
    // all of one that starts at the limit.
    return OneLineText::cutToBytes(out.take(), maxBytes);
}

}  // namespace delver::ValueFormatter
