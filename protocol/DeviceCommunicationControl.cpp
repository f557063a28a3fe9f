/*
 * Encodes and decodes the bodies of DeviceCommunicationControl and ReinitializeDevice requests as
 * context-tagged BACnet values, and builds their descriptions and stream output. encode writes the
 * fields in tag order, with each enumeration as one context byte and each password as a UTF-8
 * character string. decode reads all values through BACnetDecoder, picks fields by context tag,
 * and throws malformed when the required enumeration is missing or has no case. Descriptions only
 * mark whether a password is present.
 */
#include <algorithm>
#include <ostream>

#include "protocol/BACnetDecoder.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/DeviceCommunicationControl.h"
#include "protocol/ServiceValues.h"

namespace delver {

namespace {

namespace FieldTag {
inline constexpr std::uint8_t dccDuration = 0;
inline constexpr std::uint8_t dccMode = 1;
inline constexpr std::uint8_t dccPassword = 2;
inline constexpr std::uint8_t reinitState = 0;
inline constexpr std::uint8_t reinitPassword = 1;
}  // namespace FieldTag

// A character string in UTF-8: the character-set byte 0, then the text.
void appendPassword(BACnetEncoder& encoder, std::uint8_t tag, const std::string& password) {
    // The password bytes are copied unchecked after the set byte: "ab" becomes 00 61 62.
    Bytes data;
    data.reserve(password.size() + 1);
    data.push_back(0);
    data.insert(data.end(), password.begin(), password.end());
    encoder.appendContextBytes(tag, data);
}

const char* withPassword(const std::optional<std::string>& password) {
    return password ? ", with password" : "";
}

}  // namespace

const char* DeviceCommunicationControl::Mode::name() const {
    switch (value_) {
        case enable:
            return "enable";
        case disable:
            return "disable";
        case disableInitiation:
            return "disable-initiation";
    }
    // Reached only when value_ holds a number outside the three cases.
    return "";
}

const char* ReinitializeDevice::State::name() const {
    switch (value_) {
        case coldstart:
            return "coldstart";
        case warmstart:
            return "warmstart";
    }
    return "";
}

Bytes DeviceCommunicationControl::encode() const {
    BACnetEncoder encoder;
    // Without minutes no duration field is written.
    if (minutes) {
        encoder.appendContextUnsigned(FieldTag::dccDuration, *minutes);
    }
    // Raw mode values run from 0 to 2, so the single byte written holds each one.
    const std::uint8_t modeByte = static_cast<std::uint8_t>(mode.rawValue());
    encoder.appendContextBytes(FieldTag::dccMode, ByteView(&modeByte, 1));
    if (password) {
        appendPassword(encoder, FieldTag::dccPassword, *password);
    }
    return std::move(encoder).bytes();
}

DeviceCommunicationControl DeviceCommunicationControl::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    std::optional<std::uint16_t> minutes;
    std::optional<Mode> mode;
    std::optional<std::string> password;
    // Every context value counts and a later one replaces an earlier one; whatever is not
    // one of the three fields is passed over.
    for (const auto& value : values) {
        const auto* context = value.as<BACnetValue::Context>();
        if (!context) {
            continue;
        }
        // A duration above 65535 is clamped rather than wrapped: 70000 becomes 65535, not 4464.
        if (auto duration = ServiceValues::contextWideUnsigned(value, FieldTag::dccDuration)) {
            minutes = static_cast<std::uint16_t>(std::min<std::uint64_t>(*duration, 0xFFFF));
        } else if (auto raw = ServiceValues::contextWideUnsigned(value, FieldTag::dccMode)) {
            // A raw value without a case, such as 3, leaves mode empty even after an earlier valid
            // mode, and the check below then throws.
            mode = Mode::fromRawValue(ServiceValues::low32(*raw));
        } else if (context->tag == FieldTag::dccPassword) {
            password = ServiceValues::contextCharacterString(context->data);
        }
    }
    if (!mode) {
        throw BACnetDecodingError::malformed();
    }
    // Minutes and password stay empty when their fields were absent.
    return {*mode, minutes, std::move(password)};
}

std::string DeviceCommunicationControl::description() const {
    // Without minutes or a password, a request reads just "enable" or "disable".
    std::string text = mode.name();
    if (minutes) {
        text += " for " + std::to_string(*minutes) + " min";
    }
    return text + withPassword(password);
}

Bytes ReinitializeDevice::encode() const {
    BACnetEncoder encoder;
    const std::uint8_t stateByte = static_cast<std::uint8_t>(state.rawValue());
    encoder.appendContextBytes(FieldTag::reinitState, ByteView(&stateByte, 1));
    if (password) {
        appendPassword(encoder, FieldTag::reinitPassword, *password);
    }
    return std::move(encoder).bytes();
}

ReinitializeDevice ReinitializeDevice::decode(ByteView bytes) {
    const auto values = BACnetDecoder::values(bytes);
    std::optional<State> state;
    std::optional<std::string> password;
    for (const auto& value : values) {
        const auto* context = value.as<BACnetValue::Context>();
        if (!context) {
            continue;
        }
        if (auto raw = ServiceValues::contextWideUnsigned(value, FieldTag::reinitState)) {
            // A raw state of 2 or more leaves state empty, even after an earlier valid one, so
            // decode throws malformed.
            state = State::fromRawValue(ServiceValues::low32(*raw));
        } else if (context->tag == FieldTag::reinitPassword) {
            password = ServiceValues::contextCharacterString(context->data);
        }
    }
    if (!state) {
        throw BACnetDecodingError::malformed();
    }
    return {*state, std::move(password)};
}

std::string ReinitializeDevice::description() const {
    // A coldstart request without a password reads "coldstart".
    return std::string(state.name()) + withPassword(password);
}

// Streaming goes through description, so the password's content never reaches the stream.
std::ostream& operator<<(std::ostream& out, const DeviceCommunicationControl& request) {
    return out << request.description();
}

std::ostream& operator<<(std::ostream& out, const ReinitializeDevice& request) {
    return out << request.description();
}

}  // namespace delver
