#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "protocol/BACnetValue.h"
#include "protocol/Bytes.h"
#include "protocol/Tag.h"

namespace delver {

// Reads BACnet tagged data from a byte list. Every read throws BACnetDecodingError: truncated
// when the bytes end inside a header, a length or a value's data, malformed when they are all
// there but wrong. After a failure the offset is left where the failure happened; discard the
// decoder.
//
// The decoder reads a view: the bytes must outlive it.
class BACnetDecoder {
  public:
    // Constructed values may nest this deep; one more opening tag inside is malformed.
    static constexpr int maxNesting = 24;
    // One decoder reads at most this many values, those inside constructed values included;
    // the value after them is malformed. A real answer stays far below it (a whole
    // 100,000-element object list is 100,003 values), while an answer built of 1-byte values
    // cannot make the decoded trees hold more than about 30 MB at once: a value takes 48 bytes,
    // up to twice that in a growing list, and a small allocation of its own.
    static constexpr std::size_t maxValues = 250'000;

    explicit BACnetDecoder(ByteView bytes) : bytes_(bytes) {}
    explicit BACnetDecoder(Bytes&&) = delete;  // would leave the view dangling

    std::size_t offset() const { return offset_; }
    // Values read so far, those inside constructed values included.
    std::size_t valueCount() const { return valueCount_; }
    bool isAtEnd() const { return offset_ >= bytes_.size(); }

    Tag readTag();
    // The next `count` bytes; truncated when fewer remain.
    Bytes readBytes(std::size_t count);
    // One complete value: a whole constructed tree when it meets an opening tag.
    BACnetValue readValue();
    // Values until the end of the bytes; empty when already at the end.
    std::vector<BACnetValue> readValues();

    // Every value of the bytes, in order.
    static std::vector<BACnetValue> values(ByteView bytes);

  private:
    std::uint8_t readOctet();
    ByteView take(std::size_t count);
    BACnetValue readValue(int depth);
    BACnetValue readConstructed(std::uint8_t number, int depth);
    BACnetValue readApplication(const Tag& tag);

    ByteView bytes_;
    std::size_t offset_ = 0;
    std::size_t valueCount_ = 0;
};

}  // namespace delver
