#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "protocol/BACnetValue.h"
#include "protocol/Bytes.h"
#include "protocol/ObjectID.h"

namespace delver {

// Writes BACnet tagged data, appending to a growing byte list.
//
// Contract: the data of one tagged value holds at most 2^32 - 1 bytes, the most the 4-octet
// extended length can express. Longer data is refused with std::length_error before anything is
// appended, so the encoder never writes a header that lies about its data.
class BACnetEncoder {
  public:
    // The largest data length one tag can announce.
    static constexpr std::uint64_t maxDataLength = 0xFFFFFFFFu;

    BACnetEncoder() = default;
    // Appends after the bytes already in `start`, as after a datagram's headers.
    explicit BACnetEncoder(Bytes start) : bytes_(std::move(start)) {}

    // Room for this many bytes in all, so that an encoder that knows its size ahead grows its
    // list once.
    void reserve(std::size_t size) { bytes_.reserve(size); }

    const Bytes& bytes() const& { return bytes_; }
    Bytes bytes() && { return std::move(bytes_); }

    // A header of the given class whose length is the data's, then the data.
    void appendTag(std::uint8_t number, bool context, ByteView data);
    void appendOpening(std::uint8_t number);
    void appendClosing(std::uint8_t number);

    // Context-tagged primitives in the forms the service codecs write. Inline for the form of
    // almost every field of a request: a number below 15 and at most 4 bytes of data, whose
    // header is one octet.
    void appendContextUnsigned(std::uint8_t number, std::uint64_t value) {
        if (number < 15 && value <= 0xFFFFFFFFu) {
            const int width = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFF ? 3 : 4;
            appendShortContext(number, static_cast<std::uint32_t>(value), width);
            return;
        }
        appendLongContextUnsigned(number, value);
    }
    void appendContextObjectID(std::uint8_t number, ObjectID object) {
        if (number < 15) {
            appendShortContext(number, object.packed(), 4);
            return;
        }
        appendLongContextObjectID(number, object);
    }
    void appendContextBytes(std::uint8_t number, ByteView data);

    // A value in its wire form: application-tagged primitives, context data unchanged,
    // constructed values between their opening and closing tags.
    void append(const BACnetValue& value);
    void appendAll(std::span<const BACnetValue> values);

    // The bytes of a fresh encoder after appendAll; empty for no values.
    static Bytes encode(std::span<const BACnetValue> values);

  private:
    void appendHeader(std::uint8_t number, bool context, std::uint64_t length);
    void appendApplicationUnsigned(std::uint8_t number, std::uint64_t value);
    void appendUInt32Tag(std::uint8_t number, bool context, std::uint32_t value);
    // One header octet (number below 15, class context, length `width`) and the value's low
    // `width` bytes, big-endian; byte by byte, as that is cheaper than inserting a range here.
    void appendShortContext(std::uint8_t number, std::uint32_t value, int width) {
        bytes_.push_back(static_cast<std::uint8_t>(number << 4 | 0x08 | width));
        for (int i = width - 1; i >= 0; --i) {
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    }
    void appendLongContextUnsigned(std::uint8_t number, std::uint64_t value);
    void appendLongContextObjectID(std::uint8_t number, ObjectID object);

    Bytes bytes_;
};

// Writes the fields of a short request straight into the caller's buffer, with no list to grow
// and no allocation: for the request sent most (ReadProperty). Only the forms of such requests:
// context tag numbers below 15 (a one-octet header) and values of at most 32 bits. The caller's
// buffer has room for every field it writes.
class ContextFieldWriter {
  public:
    explicit ContextFieldWriter(std::uint8_t* out) : out_(out) {}

    void appendContextUnsigned(std::uint8_t number, std::uint32_t value) {
        const int width = value <= 0xFF ? 1 : value <= 0xFFFF ? 2 : value <= 0xFFFFFF ? 3 : 4;
        append(number, value, width);
    }
    void appendContextObjectID(std::uint8_t number, ObjectID object) {
        append(number, object.packed(), 4);
    }
    // The octets written so far.
    std::size_t size() const { return size_; }

  private:
    void append(std::uint8_t number, std::uint32_t value, int width) {
        out_[size_++] = static_cast<std::uint8_t>(number << 4 | 0x08 | width);
        for (int i = width - 1; i >= 0; --i) {
            out_[size_++] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    std::uint8_t* out_;
    std::size_t size_ = 0;
};

// The 4 big-endian bytes of an unsigned 32-bit value.
Bytes encodeUInt32(std::uint32_t value);

}  // namespace delver
