#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

#include "protocol/Bytes.h"

namespace delver {

// One application-layer PDU: a tagged union of the eight PDU types, in the order of their
// numbers 0 to 7. Service choices are raw bytes, so unnamed choices pass through unchanged.
class APDU {
  public:
    // The segmentation fields of a segmented Confirmed-Request or ComplexACK.
    struct Segment {
        std::uint8_t sequence = 0;
        std::uint8_t window = 0;  // the proposed window size
        bool moreFollows = false;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    // The defaults are what this program sends: never segmented, segmented answers accepted,
    // `defaultMaxResponse`.
    struct ConfirmedRequest {
        std::uint8_t invokeID = 0;
        std::uint8_t service = 0;
        Bytes data;
        std::optional<Segment> segment;
        bool segmentedResponseAccepted = true;
        std::uint8_t maxResponse = 0x75;
        friend bool operator==(const ConfirmedRequest&, const ConfirmedRequest&) = default;
    };
    struct UnconfirmedRequest {
        std::uint8_t service = 0;
        Bytes data;
        friend bool operator==(const UnconfirmedRequest&, const UnconfirmedRequest&) = default;
    };
    struct SimpleACK {
        std::uint8_t invokeID = 0;
        std::uint8_t service = 0;
        friend bool operator==(const SimpleACK&, const SimpleACK&) = default;
    };
    struct ComplexACK {
        std::uint8_t invokeID = 0;
        std::uint8_t service = 0;
        Bytes data;
        std::optional<Segment> segment;
        friend bool operator==(const ComplexACK&, const ComplexACK&) = default;
    };
    struct SegmentACK {
        std::uint8_t invokeID = 0;
        std::uint8_t sequence = 0;
        std::uint8_t window = 0;  // the actual window size
        bool negative = false;
        bool fromServer = false;
        friend bool operator==(const SegmentACK&, const SegmentACK&) = default;
    };
    struct Error {
        std::uint8_t invokeID = 0;
        std::uint8_t service = 0;
        std::uint32_t errorClass = 0;
        std::uint32_t errorCode = 0;
        friend bool operator==(const Error&, const Error&) = default;
    };
    struct Reject {
        std::uint8_t invokeID = 0;
        std::uint8_t reason = 0;
        friend bool operator==(const Reject&, const Reject&) = default;
    };
    struct Abort {
        std::uint8_t invokeID = 0;
        std::uint8_t reason = 0;
        bool fromServer = false;
        friend bool operator==(const Abort&, const Abort&) = default;
    };

    enum class Kind : std::uint8_t {
        confirmedRequest,
        unconfirmedRequest,
        simpleACK,
        complexACK,
        segmentACK,
        error,
        reject,
        abort,
    };

    using Storage = std::variant<ConfirmedRequest, UnconfirmedRequest, SimpleACK, ComplexACK,
                                 SegmentACK, Error, Reject, Abort>;

    // More than 64 segments of up to 1476 bytes: the max-response byte of every request sent.
    static constexpr std::uint8_t defaultMaxResponse = 0x75;

    // The APDU size of the low 4 bits of a max-APDU code: 50, 128, 206, 480, 1024, then 1476.
    static std::size_t maxLength(std::uint8_t code);

    template <typename T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, APDU> && std::is_constructible_v<Storage, T>)
        APDU(T&& pdu)
        : storage_(std::forward<T>(pdu)) {}

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    const Storage& storage() const { return storage_; }
    // The PDU when it is of that type, else null.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&storage_);
    }

    Bytes encode() const;
    // The same bytes after those already in `out`.
    void appendTo(Bytes& out) const;
    // The header of a confirmed request as this program sends every one (the defaults of
    // ConfirmedRequest), through a pointer, for a datagram whose buffer is sized once for all its
    // headers; the service data follows it, and the invoke id is its third octet.
    static constexpr std::size_t requestHeaderLength = 4;
    static constexpr std::size_t requestInvokeIDOffset = 2;
    static void writeRequestHeader(std::uint8_t* out, std::uint8_t invokeID, std::uint8_t service) {
        out[0] = 0x02;  // Confirmed-Request, segmented answers accepted
        out[1] = defaultMaxResponse;
        out[requestInvokeIDOffset] = invokeID;
        out[3] = service;
    }
    // Throws BACnetDecodingError.
    static APDU decode(ByteView bytes);

    friend bool operator==(const APDU&, const APDU&) = default;

  private:
    Storage storage_;
};

static_assert(APDU::ConfirmedRequest{}.maxResponse == APDU::defaultMaxResponse);
static_assert(APDU::ConfirmedRequest{}.segmentedResponseAccepted &&
              !APDU::ConfirmedRequest{}.segment);

}  // namespace delver
