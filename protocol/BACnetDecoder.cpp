/*
 * Turns BACnet tagged bytes into value trees. readTag handles the common one-octet header inline
 * and passes the rarer forms to readLongTag. valueAfter then dispatches on the tag's class:
 * context data is copied, an opening tag starts a recursive constructed read, and anything else is
 * decoded as an application primitive. Every value passes through countValue and every nesting
 * level through a depth check, so oversized or overdeep input is refused as malformed instead of
 * growing without bound. Failures are always thrown.
 */
#include "protocol/BACnetDecoder.h"

#include <bit>

#include "protocol/CharacterSet.h"
#include "protocol/DecodingError.h"
#include "protocol/IntegerCodec.h"

namespace delver {

namespace {

// Folds the bytes into one integer, most significant first: {0x01, 0x00} gives 256. Callers pass
// at most 8 bytes, the width of the result.
std::uint64_t readBigEndian(ByteView bytes) {
    std::uint64_t value = 0;
    for (std::uint8_t b : bytes) {
        value = (value << 8) | b;
    }
    return value;
}

// Marked noreturn, so a switch case that ends in it needs no break or return after it.
[[noreturn]] void malformed() {
    throw BACnetDecodingError::malformed();
}

// The first octet counts the unused bits at the end of the last octet, and bits are read from the
// high bit down. For {0x03, 0xA0} the count is 8 * 1 - 3 = 5, and bits 0 and 2 are set. A lone
// first octet must be 0, which is the empty bit string.
BitString decodeBitString(ByteView data) {
    if (data.empty()) {
        malformed();
    }
    const std::uint8_t ignored = data[0];
    if (ignored > 7 || (data.size() == 1 && ignored != 0)) {
        malformed();
    }
    const std::size_t count = 8 * (data.size() - 1) - ignored;
    BitString result;
    result.bits.assign(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if ((data[1 + i / 8] & (0x80 >> (i % 8))) != 0) {
            result.bits[i] = true;
        }
    }
    return result;
}

}  // namespace

// The single-byte read used by readLongTag; reaching the end of the bytes here means the header
// itself is cut short.
std::uint8_t BACnetDecoder::readOctet() {
    if (isAtEnd()) {
        throw BACnetDecodingError::truncated();
    }
    return bytes_[offset_++];
}

void BACnetDecoder::throwMalformed() {
    throw BACnetDecodingError::malformed();
}

void BACnetDecoder::throwTruncated() {
    throw BACnetDecodingError::truncated();
}

// Copies the bytes, unlike take, so the result stays valid after the decoder's bytes are gone.
Bytes BACnetDecoder::readBytes(std::size_t count) {
    const ByteView piece = take(count);
    return Bytes(piece.begin(), piece.end());
}

// Handles what readTag's inline path leaves: a high nibble of 15, meaning the real number is the
// next octet, and a length field of 5, meaning the length follows. Opening and closing tags return
// before any length is read, even with an extended number.
Tag BACnetDecoder::readLongTag() {
    const std::uint8_t initial = readOctet();
    Tag tag;
    tag.number = static_cast<std::uint8_t>(initial >> 4);
    if (tag.number == 15) {
        tag.number = readOctet();
    }
    const bool context = (initial & 0x08) != 0;
    const std::uint8_t lvt = initial & 0x07;
    if (context && lvt == 6) {
        tag.kind = Tag::Kind::opening;
        return tag;
    }
    if (context && lvt == 7) {
        tag.kind = Tag::Kind::closing;
        return tag;
    }
    tag.kind = context ? Tag::Kind::context : Tag::Kind::application;
    if (lvt != 5) {
        tag.length = lvt;
        return tag;
    }
    // An extended length of 0 to 253 is the length itself, 254 announces 2 more bytes and 255
    // announces 4. For 0x65 0xFE 0x01 0x00 the tag is application 6 with length 256.
    const std::uint8_t extended = readOctet();
    if (extended <= 253) {
        tag.length = extended;
    } else {
        tag.length = static_cast<std::uint32_t>(readBigEndian(take(extended == 254 ? 2 : 4)));
    }
    return tag;
}

BACnetValue BACnetDecoder::readValue() {
    return readValue(depth_);
}

BACnetValue BACnetDecoder::readValue(int depth) {
    // Counted before anything is read, so the refusal does not depend on what follows.
    countValue();
    return valueAfter(readTag(), depth);
}

BACnetValue BACnetDecoder::valueAfter(const Tag& tag, int depth) {
    switch (tag.kind) {
        case Tag::Kind::context: {
            const ByteView data = take(tag.length);
            return BACnetValue::context(tag.number, Bytes(data.begin(), data.end()));
        }
        case Tag::Kind::opening:
            return readConstructed(tag.number, depth);
        // This case throws, so it never falls through into application; a closing tag reaching
        // here has no opening tag to match.
        case Tag::Kind::closing:
            malformed();
        case Tag::Kind::application:
            break;
    }
    return readApplication(tag);
}

BACnetValue BACnetDecoder::readConstructed(std::uint8_t number, int depth) {
    // depth is 0 for an outermost value, plus any levels entered through enter, so maxNesting
    // constructed levels fit and the next opening tag is refused.
    if (depth >= maxNesting) {
        malformed();
    }
    std::vector<BACnetValue> values;
    for (;;) {
        // A tag cut short inside a constructed value is truncated before anything is counted.
        const Tag next = readTag();
        if (next.kind == Tag::Kind::closing) {
            // The closing tag must carry the opening tag's number. Closing tags are never counted
            // as values.
            if (next.number != number) {
                malformed();
            }
            return BACnetValue::constructed(number, std::move(values));
        }
        countValue();
        values.push_back(valueAfter(next, depth + 1));
    }
}

// Reads at the depth already entered with enter, so nesting inside is counted from there. leave
// both checks the closing tag and lowers depth_.
std::vector<BACnetValue> BACnetDecoder::readValuesAndLeave(std::uint8_t number) {
    std::vector<BACnetValue> values;
    for (;;) {
        const Tag next = readTag();
        if (next.kind == Tag::Kind::closing) {
            leave(next, number);
            return values;
        }
        countValue();
        values.push_back(valueAfter(next, depth_));
    }
}

BACnetValue BACnetDecoder::readApplication(const Tag& tag) {
    // Numbers above objectID are refused before any data is taken.
    if (tag.number > ApplicationTag::objectID) {
        malformed();
    }
    // A boolean carries its value in the length field and owns no data bytes, so nothing is taken.
    if (tag.number == ApplicationTag::boolean) {
        return BACnetValue::boolean(tag.length != 0);
    }
    const ByteView data = take(tag.length);
    const auto exactly = [&](std::size_t size) {
        if (data.size() != size) {
            malformed();
        }
    };
    switch (tag.number) {
        case ApplicationTag::null:
            exactly(0);
            return BACnetValue::null();
        case ApplicationTag::unsignedInteger:
            // decodeUnsigned returns nothing for data it does not accept, which is malformed here.
            if (const auto v = decodeUnsigned(data)) {
                return BACnetValue::unsignedInteger(*v);
            }
            malformed();
        case ApplicationTag::signedInteger:
            if (const auto v = decodeSigned(data)) {
                return BACnetValue::signedInteger(*v);
            }
            malformed();
        // The four bytes are the IEEE 754 bit pattern, most significant byte first.
        case ApplicationTag::real:
            exactly(4);
            return BACnetValue::real(
                std::bit_cast<float>(static_cast<std::uint32_t>(readBigEndian(data))));
        case ApplicationTag::doubleReal:
            exactly(8);
            return BACnetValue::doubleReal(std::bit_cast<double>(readBigEndian(data)));
        case ApplicationTag::octetString:
            return BACnetValue::octetString(Bytes(data.begin(), data.end()));
        case ApplicationTag::characterString:
            // The first octet names the character set and the rest is the text in it, so even an
            // empty string needs one octet.
            if (data.empty()) {
                malformed();
            }
            return BACnetValue::characterString(decodeCharacterString(data[0], data.subspan(1)));
        case ApplicationTag::bitString:
            return BACnetValue::bitString(decodeBitString(data));
        case ApplicationTag::enumerated:
            // Enumerations are held in 32 bits, so a wider value is malformed.
            if (const auto v = decodeUnsigned(data); v && *v <= 0xFFFFFFFFu) {
                return BACnetValue::enumerated(static_cast<std::uint32_t>(*v));
            }
            malformed();
        case ApplicationTag::date:
            exactly(4);
            return BACnetValue::date(BACnetDate{data[0], data[1], data[2], data[3]});
        case ApplicationTag::time:
            exactly(4);
            return BACnetValue::time(BACnetTime{data[0], data[1], data[2], data[3]});
        default:  // ApplicationTag::objectID
            exactly(4);
            // The 4 bytes form the packed identifier that ObjectID::fromPacked turns into an
            // object identifier.
            return BACnetValue::objectID(
                ObjectID::fromPacked(static_cast<std::uint32_t>(readBigEndian(data))));
    }
}

std::vector<BACnetValue> BACnetDecoder::readValues() {
    std::vector<BACnetValue> values;
    // Each readValue consumes a whole value, constructed trees included, so the loop stops only at
    // the end of the bytes or on a throw.
    while (!isAtEnd()) {
        values.push_back(readValue());
    }
    return values;
}

// A fresh decoder, so the value count and depth start at zero for these bytes.
std::vector<BACnetValue> BACnetDecoder::values(ByteView bytes) {
    BACnetDecoder decoder(bytes);
    return decoder.readValues();
}

}  // namespace delver
