/*
 * Turns BACnet values and service fields into tagged bytes appended to one growing list. Every
 * primitive goes through appendHeader, which picks the one-octet or extended form for both the tag
 * number and the length, and then its data follows, big-endian. append dispatches on a value's
 * kind and recurses through constructed values, writing each between its opening and closing tags.
 * The long forms here are what the inline short paths in the header fall back to when a tag number
 * or value does not fit a one-octet header.
 */
#include "protocol/BACnetEncoder.h"

#include <array>
#include <bit>

#include "protocol/CharacterSet.h"
#include "protocol/EncodingLimits.h"
#include "protocol/IntegerCodec.h"
#include "protocol/Tag.h"

namespace delver {

namespace {

// In the header octet's low nibble, bit 3 is the class and bits 0 to 2 are the length field. A
// length field of 5 means an extended length follows, and 6 and 7 mark opening and closing tags. A
// high nibble of 15 means the tag number takes the next octet.
constexpr std::uint8_t contextClass = 0x08;
constexpr std::uint8_t extendedNumber = 0xF0;
constexpr std::uint8_t openingLVT = 0x06;
constexpr std::uint8_t closingLVT = 0x07;
constexpr std::uint8_t extendedLVT = 0x05;

// Writes the low `count` bytes of value, most significant first: 0x1234 with count 2 gives 0x12
// 0x34. Higher bytes are dropped.
void appendBigEndian(Bytes& out, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// Number of bytes of the shortest unsigned form (as encodeUnsigned writes it).
int unsignedWidth(std::uint64_t value) {
    // Zero still takes one byte. For 0x100 the loop stops at width 2, because 0x100 >> 16 is 0.
    int width = 1;
    while (width < 8 && (value >> (8 * width)) != 0) {
        ++width;
    }
    return width;
}

// Tag numbers 0 to 14 share one octet with `low`. For 15 and above, the high nibble is 15 and the
// number goes in the next octet, so number 20 with context length 2 gives 0xFA 0x14.
void appendOctetWithNumber(Bytes& out, std::uint8_t number, std::uint8_t low) {
    if (number < 15) {
        out.push_back(static_cast<std::uint8_t>(number << 4 | low));
    } else {
        out.push_back(extendedNumber | low);
        out.push_back(number);
    }
}

}  // namespace

// Most significant byte first: 0x01020304 gives {1, 2, 3, 4}.
Bytes encodeUInt32(std::uint32_t value) {
    return Bytes{static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                 static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

void BACnetEncoder::appendHeader(std::uint8_t number, bool context, std::uint64_t length) {
    requireFits(length <= maxDataLength, "BACnet tagged data longer than 2^32 - 1 bytes");
    const std::uint8_t classBit = context ? contextClass : 0;
    // Lengths up to 4 fit in the three low bits. Since 5 is the extended marker, a length of 5
    // already needs the extended form.
    if (length <= 4) {
        appendOctetWithNumber(bytes_, number, static_cast<std::uint8_t>(classBit | length));
        return;
    }
    appendOctetWithNumber(bytes_, number, classBit | extendedLVT);
    // Lengths from 5 to 253 take one extra octet, up to 65535 take 254 plus 2 bytes, and longer
    // ones take 255 plus 4 bytes. Length 300 gives the marker octet, 0xFE, 0x01, 0x2C, which is
    // what readLongTag reads back.
    if (length <= 253) {
        bytes_.push_back(static_cast<std::uint8_t>(length));
    } else if (length <= 0xFFFF) {
        bytes_.push_back(254);
        appendBigEndian(bytes_, length, 2);
    } else {
        bytes_.push_back(255);
        appendBigEndian(bytes_, length, 4);
    }
}

void BACnetEncoder::appendTag(std::uint8_t number, bool context, ByteView data) {
    appendHeader(number, context, data.size());
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

// Opening and closing tags are always context class and carry no length or data.
void BACnetEncoder::appendOpening(std::uint8_t number) {
    appendOctetWithNumber(bytes_, number, contextClass | openingLVT);
}

void BACnetEncoder::appendClosing(std::uint8_t number) {
    appendOctetWithNumber(bytes_, number, contextClass | closingLVT);
}

void BACnetEncoder::appendApplicationUnsigned(std::uint8_t number, std::uint64_t value) {
    // Uses the shortest width, so 255 takes one data byte and 256 takes two.
    const int width = unsignedWidth(value);
    appendHeader(number, false, static_cast<std::uint64_t>(width));
    appendBigEndian(bytes_, value, width);
}

// Always writes 4 data bytes, whatever the value, as reals and object identifiers need.
void BACnetEncoder::appendUInt32Tag(std::uint8_t number, bool context, std::uint32_t value) {
    appendHeader(number, context, 4);
    appendBigEndian(bytes_, value, 4);
}

// The out-of-line path of appendContextUnsigned, for tag numbers of 15 or more or values above 32
// bits; it writes up to 8 data bytes.
void BACnetEncoder::appendLongContextUnsigned(std::uint8_t number, std::uint64_t value) {
    const int width = unsignedWidth(value);
    appendHeader(number, true, static_cast<std::uint64_t>(width));
    appendBigEndian(bytes_, value, width);
}

void BACnetEncoder::appendLongContextObjectID(std::uint8_t number, ObjectID object) {
    appendUInt32Tag(number, true, object.packed());
}

void BACnetEncoder::appendContextBytes(std::uint8_t number, ByteView data) {
    appendTag(number, true, data);
}

void BACnetEncoder::append(const BACnetValue& value) {
    using V = BACnetValue;
    switch (value.kind()) {
        case V::Kind::null:
            appendHeader(ApplicationTag::null, false, 0);
            break;
        case V::Kind::boolean:
            // The boolean travels in the length field and has no data.
            appendHeader(ApplicationTag::boolean, false, *value.asBoolean() ? 1 : 0);
            break;
        case V::Kind::unsignedInteger:
            appendApplicationUnsigned(ApplicationTag::unsignedInteger, *value.asUnsigned());
            break;
        case V::Kind::signedInteger:
            // encodeSigned supplies the data bytes, and the header takes their count.
            appendTag(ApplicationTag::signedInteger, false, encodeSigned(*value.asSigned()));
            break;
        case V::Kind::real:
            appendUInt32Tag(ApplicationTag::real, false,
                            std::bit_cast<std::uint32_t>(*value.asReal()));
            break;
        case V::Kind::doubleReal:
            appendHeader(ApplicationTag::doubleReal, false, 8);
            // The 64-bit pattern of the double, most significant byte first.
            appendBigEndian(bytes_, std::bit_cast<std::uint64_t>(*value.asDouble()), 8);
            break;
        case V::Kind::octetString:
            appendTag(ApplicationTag::octetString, false, value.as<V::OctetString>()->bytes);
            break;
        case V::Kind::characterString: {
            const std::string& text = *value.asCharacterString();
            // One more than the text's length, for the character-set octet. That octet is always
            // UTF-8 here, so the string's bytes are written unchanged.
            appendHeader(ApplicationTag::characterString, false, std::uint64_t{text.size()} + 1);
            bytes_.push_back(CharacterSet::utf8);
            bytes_.insert(bytes_.end(), text.begin(), text.end());
            break;
        }
        case V::Kind::bitString: {
            const auto& bits = value.as<BitString>()->bits;
            const std::size_t count = bits.size();
            const std::size_t octets = (count + 7) / 8;
            appendHeader(ApplicationTag::bitString, false, std::uint64_t{octets} + 1);
            // The leading octet is the number of unused bits in the last octet. Five bits give one
            // octet with 3 unused, and 16 bits give 0. No bits give a header length of 1 with a
            // lone 0 octet, which is the empty form decodeBitString accepts.
            bytes_.push_back(static_cast<std::uint8_t>((8 - count % 8) % 8));
            const std::size_t start = bytes_.size();
            // The octets are zero-filled first, so only set bits need an OR. Bit i lands in octet
            // i / 8, counting from the high bit down.
            bytes_.resize(start + octets, 0);
            for (std::size_t i = 0; i < count; ++i) {
                if (bits[i]) {
                    bytes_[start + i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
                }
            }
            break;
        }
        case V::Kind::enumerated:
            // The same shortest unsigned form as an unsigned integer, under the enumerated tag.
            appendApplicationUnsigned(ApplicationTag::enumerated, *value.asEnumerated());
            break;
        case V::Kind::date: {
            const auto& d = *value.as<BACnetDate>();
            // Four octets in the order year, month, day, weekday, the order the decoder reads them
            // back.
            appendTag(ApplicationTag::date, false,
                      std::array<std::uint8_t, 4>{d.year, d.month, d.day, d.weekday});
            break;
        }
        case V::Kind::time: {
            const auto& t = *value.as<BACnetTime>();
            appendTag(ApplicationTag::time, false,
                      std::array<std::uint8_t, 4>{t.hour, t.minute, t.second, t.hundredths});
            break;
        }
        case V::Kind::objectID:
            appendUInt32Tag(ApplicationTag::objectID, false, value.asObjectID()->packed());
            break;
        case V::Kind::context: {
            const auto& c = *value.as<V::Context>();
            // Context data is written back exactly as it was decoded, under its own number.
            appendTag(c.tag, true, c.data);
            break;
        }
        case V::Kind::constructed: {
            const auto& c = *value.as<V::Constructed>();
            // The tree is written depth first, each child between its parent's tags, so the
            // recursion goes as deep as the tree does.
            appendOpening(c.tag);
            appendAll(c.values);
            appendClosing(c.tag);
            break;
        }
    }
}

void BACnetEncoder::appendAll(std::span<const BACnetValue> values) {
    for (const auto& value : values) {
        append(value);
    }
}

Bytes BACnetEncoder::encode(std::span<const BACnetValue> values) {
    BACnetEncoder encoder;
    encoder.appendAll(values);
    // Moves the list out of the temporary encoder instead of copying it.
    return std::move(encoder).bytes();
}

}  // namespace delver
