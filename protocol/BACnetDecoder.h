#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

    Tag readTag() {
        // Most headers are one octet: a number below 15 and no extended length.
        if (offset_ < bytes_.size()) {
            const std::uint8_t initial = bytes_[offset_];
            if ((initial >> 4) != 15 && (initial & 0x07) != 5) {
                ++offset_;
                return shortTag(initial);
            }
        }
        return readLongTag();
    }
    // The next `count` bytes; truncated when fewer remain.
    Bytes readBytes(std::size_t count);
    // One complete value: a whole constructed tree when it meets an opening tag.
    BACnetValue readValue();
    // Values until the end of the bytes; empty when already at the end.
    std::vector<BACnetValue> readValues();

    // Every value of the bytes, in order.
    static std::vector<BACnetValue> values(ByteView bytes);

    // Reads for decoders that take a service's fields straight from the bytes instead of
    // building the value trees first. They count values, nesting and closing tags as readValue
    // does, so bytes that these reads accept are bytes that values() accepts. Each read that
    // takes a tag works on a tag just read with readTag, so no header is read twice. Inside an
    // entered constructed value, readValue reads the values it holds.

    // Where the decoder stands; reset() goes back there, as if nothing after it had been read.
    struct Position {
        std::size_t offset = 0;
        std::size_t valueCount = 0;
        int depth = 0;
    };
    Position position() const { return {offset_, valueCount_, depth_}; }
    void reset(Position position) {
        offset_ = position.offset;
        valueCount_ = position.valueCount;
        depth_ = position.depth;
    }

    // The next tag without moving past it; nothing at the end of the bytes.
    std::optional<Tag> peekTag() {
        if (isAtEnd()) {
            return std::nullopt;
        }
        const std::size_t mark = offset_;
        const Tag tag = readTag();
        offset_ = mark;
        return tag;
    }
    // The data of the value that `tag` begins, which must be a context primitive with this
    // number.
    ByteView contextData(const Tag& tag, std::uint8_t number) {
        countValue();
        if (tag.kind != Tag::Kind::context || tag.number != number) {
            throwMalformed();
        }
        return take(tag.length);
    }
    ByteView readContextData(std::uint8_t number) { return contextData(readTag(), number); }
    // Moves inside the constructed value that `tag` opens, which must carry this number.
    void enter(const Tag& tag, std::uint8_t number) {
        countValue();
        if (tag.kind != Tag::Kind::opening || tag.number != number || depth_ >= maxNesting) {
            throwMalformed();
        }
        ++depth_;
    }
    void enterConstructed(std::uint8_t number) { enter(readTag(), number); }
    // Moves out of the innermost entered value; `tag` must be its closing tag with this number.
    void leave(const Tag& tag, std::uint8_t number) {
        if (depth_ == 0 || tag.kind != Tag::Kind::closing || tag.number != number) {
            throwMalformed();
        }
        --depth_;
    }
    // The values up to the closing tag of the innermost entered value, then past that tag.
    std::vector<BACnetValue> readValuesAndLeave(std::uint8_t number);

  private:
    [[noreturn]] static void throwMalformed();
    std::uint8_t readOctet();
    ByteView take(std::size_t count) {
        // Compare with what remains before touching anything: a hostile length may claim 4 GB.
        if (count > bytes_.size() - offset_) {
            throwTruncated();
        }
        const ByteView piece = bytes_.subspan(offset_, count);
        offset_ += count;
        return piece;
    }
    [[noreturn]] static void throwTruncated();
    static Tag shortTag(std::uint8_t initial) {
        Tag tag;
        tag.number = static_cast<std::uint8_t>(initial >> 4);
        const bool context = (initial & 0x08) != 0;
        const std::uint8_t lvt = initial & 0x07;
        if (context && lvt >= 6) {
            tag.kind = lvt == 6 ? Tag::Kind::opening : Tag::Kind::closing;
            return tag;
        }
        tag.kind = context ? Tag::Kind::context : Tag::Kind::application;
        tag.length = lvt;
        return tag;
    }
    Tag readLongTag();
    void countValue() {
        if (valueCount_ >= maxValues) {
            throwMalformed();
        }
        ++valueCount_;
    }
    BACnetValue readValue(int depth);
    // The value that the tag just read begins.
    BACnetValue valueAfter(const Tag& tag, int depth);
    BACnetValue readConstructed(std::uint8_t number, int depth);
    BACnetValue readApplication(const Tag& tag);

    ByteView bytes_;
    std::size_t offset_ = 0;
    std::size_t valueCount_ = 0;
    // Constructed values entered and not yet left.
    int depth_ = 0;
};

}  // namespace delver
