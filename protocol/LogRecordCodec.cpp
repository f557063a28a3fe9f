// How log records read from, and are written to, a ReadRange acknowledgement's item data.
#include <bit>

#include "protocol/BACnetEncoder.h"
#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"
#include "protocol/LogRecord.h"
#include "protocol/ServiceValues.h"

namespace delver {

namespace {

using namespace ServiceValues;

// Context tags of one log record and of its datum choice.
namespace RecordTag {
// These are the fields of a record in the order decodeList expects them and appendTo writes them.
inline constexpr std::uint8_t timestamp = 0;
inline constexpr std::uint8_t datum = 1;
inline constexpr std::uint8_t statusFlags = 2;
}  // namespace RecordTag

namespace DatumTag {
// Failure is the one constructed choice, and any-value is written as an empty opening and closing
// pair; every other choice is a primitive context value.
inline constexpr std::uint8_t logStatus = 0;
inline constexpr std::uint8_t boolean = 1;
inline constexpr std::uint8_t real = 2;
inline constexpr std::uint8_t enumerated = 3;
inline constexpr std::uint8_t unsignedInteger = 4;
inline constexpr std::uint8_t signedInteger = 5;
inline constexpr std::uint8_t bitString = 6;
inline constexpr std::uint8_t null = 7;
inline constexpr std::uint8_t failure = 8;
inline constexpr std::uint8_t timeChange = 9;
inline constexpr std::uint8_t anyValue = 10;
}  // namespace DatumTag

using Datum = LogRecord::Datum;

// Exactly four bytes, the big-endian pattern of a single; anything else is malformed.
float realOf(const Bytes& data) {
    // Unlike other data, a real of the wrong length throws instead of becoming other, which fails
    // the whole record list.
    if (data.size() != 4) {
        throw BACnetDecodingError::malformed();
    }
    // decodeUnsigned cannot fail on four bytes, so the dereference holds, and bit_cast reads the
    // 32-bit pattern as the float.
    return std::bit_cast<float>(static_cast<std::uint32_t>(*decodeUnsigned(data)));
}

Datum contextDatum(const BACnetValue::Context& context) {
    const Bytes& data = context.data;
    // A number or state whose bytes do not read is no reading at all: it becomes `other`,
    // which shows as such and leaves a gap, rather than a made-up 0, true or log-enabled.
    switch (context.tag) {
        case DatumTag::logStatus: {
            auto bits = BitString::decode(data);
            return bits ? Datum::logStatus(std::move(*bits)) : Datum::other();
        }
        case DatumTag::boolean:
            // Any nonzero first byte reads as true, and an empty value is no reading.
            return data.empty() ? Datum::other() : Datum::boolean(data[0] != 0);
        case DatumTag::real:
            return Datum::real(realOf(data));
        case DatumTag::enumerated: {
            const auto value = decodeUnsigned(data);
            return value ? Datum::enumerated(low32(*value)) : Datum::other();
        }
        case DatumTag::unsignedInteger: {
            const auto value = decodeUnsigned(data);
            return value ? Datum::unsignedInteger(*value) : Datum::other();
        }
        case DatumTag::signedInteger: {
            const auto value = decodeSigned(data);
            return value ? Datum::signedInteger(*value) : Datum::other();
        }
        case DatumTag::bitString: {
            auto bits = BitString::decode(data);
            return bits ? Datum::bitString(std::move(*bits)) : Datum::other();
        }
        // A null datum's bytes are not looked at.
        case DatumTag::null:
            return Datum::null();
        case DatumTag::timeChange:
            return Datum::timeChange(realOf(data));
        // Unknown tags become other, and so do the failure and any-value tags when they arrive as
        // primitives.
        default:
            return Datum::other();
    }
}

void appendDatum(BACnetEncoder& encoder, const Datum& datum) {
    // Reals and time changes are written from their 32-bit pattern, the reverse of realOf's
    // bit_cast read.
    const auto fourBytes = [](float value) {
        return encodeUInt32(std::bit_cast<std::uint32_t>(value));
    };
    switch (datum.kind()) {
        case Datum::Kind::logStatus:
            encoder.appendContextBytes(DatumTag::logStatus,
                                       datum.as<Datum::LogStatus>()->bits.encode());
            break;
        case Datum::Kind::boolean: {
            // Written as one byte, 1 or 0; decoding accepts any nonzero byte as true.
            const std::uint8_t byte = *datum.as<bool>() ? 1 : 0;
            encoder.appendContextBytes(DatumTag::boolean, ByteView(&byte, 1));
            break;
        }
        case Datum::Kind::real:
            encoder.appendContextBytes(DatumTag::real, fourBytes(*datum.as<float>()));
            break;
        case Datum::Kind::enumerated:
            // Enumerated and unsigned values use the encoder's unsigned form, while signed values
            // go through encodeSigned for the shortest two's-complement bytes.
            encoder.appendContextUnsigned(DatumTag::enumerated,
                                          datum.as<Datum::Enumerated>()->value);
            break;
        case Datum::Kind::unsignedInteger:
            encoder.appendContextUnsigned(DatumTag::unsignedInteger,
                                          datum.as<Datum::Unsigned>()->value);
            break;
        case Datum::Kind::signedInteger:
            encoder.appendContextBytes(DatumTag::signedInteger,
                                       encodeSigned(datum.as<Datum::Signed>()->value));
            break;
        case Datum::Kind::bitString:
            encoder.appendContextBytes(DatumTag::bitString, datum.as<BitString>()->encode());
            break;
        case Datum::Kind::failure: {
            const auto* failure = datum.as<Datum::Failure>();
            // Failure is written as opening tag 8, the class and code as application enumerated
            // values, and closing tag 8, which is the shape Datum::decode reads back.
            encoder.appendOpening(DatumTag::failure);
            encoder.append(BACnetValue::enumerated(failure->errorClass));
            encoder.append(BACnetValue::enumerated(failure->errorCode));
            encoder.appendClosing(DatumTag::failure);
            break;
        }
        case Datum::Kind::timeChange:
            encoder.appendContextBytes(DatumTag::timeChange,
                                       fourBytes(datum.as<Datum::TimeChange>()->seconds));
            break;
        case Datum::Kind::null:
            encoder.appendContextBytes(DatumTag::null, {});
            break;
        case Datum::Kind::other:
            // Every other datum is written as an empty any-value, so a datum that decoded as other
            // never writes back its original bytes.
            encoder.appendOpening(DatumTag::anyValue);
            encoder.appendClosing(DatumTag::anyValue);
            break;
    }
}

}  // namespace

Datum Datum::decode(const BACnetValue& value) {
    if (const auto* constructed = value.as<BACnetValue::Constructed>()) {
        // Any constructed choice other than failure, such as any-value, becomes other.
        if (constructed->tag != DatumTag::failure) {
            return other();
        }
        const auto& list = constructed->values;
        // A failure needs at least two enumerated values, and any values after them are ignored.
        if (list.size() < 2 || !list[0].asEnumerated() || !list[1].asEnumerated()) {
            throw BACnetDecodingError::malformed();
        }
        return failure(*list[0].asEnumerated(), *list[1].asEnumerated());
    }
    if (const auto* context = value.as<BACnetValue::Context>()) {
        return contextDatum(*context);
    }
    return other();
}

std::vector<LogRecord> LogRecord::decodeList(std::span<const BACnetValue> values) {
    std::vector<LogRecord> records;
    // Every record takes at least two values, so this bounds the count by what arrived.
    records.reserve(values.size() / 2);
    std::size_t i = 0;
    while (i < values.size()) {
        LogRecord record;
        // Each record must open with a timestamp list of exactly a date and then a time; anything
        // else throws, and no records are returned.
        const auto* stamp = constructedList(values[i], RecordTag::timestamp);
        if (!stamp || stamp->size() != 2 || !(*stamp)[0].as<BACnetDate>() ||
            !(*stamp)[1].as<BACnetTime>()) {
            throw BACnetDecodingError::malformed();
        }
        record.date = *(*stamp)[0].as<BACnetDate>();
        record.time = *(*stamp)[1].as<BACnetTime>();
        ++i;
        const auto* datum =
            i < values.size() ? constructedList(values[i], RecordTag::datum) : nullptr;
        // The datum list must follow and must not be empty, but only its first element is decoded.
        if (!datum || datum->empty()) {
            throw BACnetDecodingError::malformed();
        }
        record.datum = Datum::decode(datum->front());
        ++i;
        if (i < values.size()) {
            // Status flags are optional. The next value is consumed here only when it is context
            // tag 2; otherwise it starts the next record.
            if (const Bytes* flags = contextData(values[i], RecordTag::statusFlags)) {
                // Flag bytes that do not decode leave statusFlags unset, yet the value is still
                // consumed.
                record.statusFlags = BitString::decode(*flags);
                ++i;
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Writes the same layout that decodeList reads: a timestamp pair, a datum list, and flags only
// when they are set.
void LogRecord::appendTo(BACnetEncoder& encoder) const {
    encoder.appendOpening(RecordTag::timestamp);
    encoder.append(BACnetValue::date(date));
    encoder.append(BACnetValue::time(time));
    encoder.appendClosing(RecordTag::timestamp);
    encoder.appendOpening(RecordTag::datum);
    appendDatum(encoder, datum);
    encoder.appendClosing(RecordTag::datum);
    if (statusFlags) {
        encoder.appendContextBytes(RecordTag::statusFlags, statusFlags->encode());
    }
}

}  // namespace delver
