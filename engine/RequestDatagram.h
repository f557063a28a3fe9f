#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/DeviceAddress.h"
#include "protocol/APDU.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BVLL.h"
#include "protocol/Bytes.h"
#include "protocol/NPDU.h"
#include "protocol/ServiceChoice.h"

namespace delver {

// A confirmed request as every send of it goes out, written in the one buffer of its datagram:
// BVLL Original-Unicast-NPDU; the NPDU expecting a reply and addressed to the device's remote
// network, if any; the APDU header (unsegmented, segmented answers accepted, up to 1476 bytes per
// segment and more than 64 segments); then the service data. No list of its own for the APDU,
// the NPDU or the service data: each is written in place. The engine sets the invoke id when it
// gives one.
struct RequestDatagram {
    DeviceAddress device;
    Bytes bytes;
    // Where the invoke id lies in `bytes`.
    std::size_t invokeIDAt = 0;

    // The service data written by `writeData(BACnetEncoder&)` straight after the headers, with
    // the codecs' encoder forms (ServiceCodec::encodeReadProperty(encoder, …) and the like).
    template <typename WriteData>
    static RequestDatagram write(DeviceAddress device, ConfirmedService service,
                                 WriteData&& writeData) {
        RequestDatagram request{std::move(device), {}, 0};
        BACnetEncoder encoder(request.headers(service));
        std::forward<WriteData>(writeData)(encoder);
        request.bytes = std::move(encoder).bytes();
        BVLL::setLength(request.bytes, 0);
        return request;
    }
    // Service data of at most `maxSize` octets written by `writeData(std::span<std::uint8_t,
    // maxSize>)` straight into the datagram, which returns their count: the buffer is sized once
    // for headers and data, and nothing grows (ServiceCodec::encodeReadProperty into a buffer,
    // for the request sent most).
    template <std::size_t maxSize, typename WriteData>
    static RequestDatagram writeShort(DeviceAddress device, ConfirmedService service,
                                      WriteData&& writeData) {
        static_assert(maxSize <= maxShortDataSize, "a short request's length needs no check");
        // A list of its own until the end, so that its fields stay in registers rather than being
        // stored and read back around each call.
        const std::size_t at = headersLength(device.network);
        Bytes bytes(at + maxSize);
        std::uint8_t* out = bytes.data();
        const std::size_t invokeIDAt = writeHeaders(out, device.network, service);
        const std::size_t size =
            std::forward<WriteData>(writeData)(std::span<std::uint8_t, maxSize>(out + at, maxSize));
        bytes.resize(at + size);
        BVLL::writeLength(out, static_cast<std::uint16_t>(at + size));
        return RequestDatagram{std::move(device), std::move(bytes), invokeIDAt};
    }
    // Service data encoded before, copied in after the headers.
    static RequestDatagram of(DeviceAddress device, ConfirmedService service, ByteView data);

    void setInvokeID(std::uint8_t invokeID) { bytes[invokeIDAt] = invokeID; }

  private:
    // The most service data `writeShort` takes: with the longest headers (a MAC of 255 octets)
    // the frame stays far below the BVLL's 65535.
    static constexpr std::size_t maxShortDataSize = 1024;

    // The BVLL (length still zero), NPDU and APDU headers with invoke id 0, with room for a short
    // request's service data; sets `invokeIDAt`.
    Bytes headers(ConfirmedService service);
    // BVLL, NPDU and APDU headers together (std::length_error for a MAC too long for the NPDU).
    static std::size_t headersLength(const std::optional<NetworkAddress>& network) {
        return BVLL::headerLength + NPDU::headerLength(network) + APDU::requestHeaderLength;
    }
    // The headers as `headers` writes them, through a pointer to a buffer with room for them;
    // returns where the invoke id lies.
    static std::size_t writeHeaders(std::uint8_t* out, const std::optional<NetworkAddress>& network,
                                    ConfirmedService service) {
        BVLL::writeHeader(out, static_cast<std::uint8_t>(BVLL::Function::originalUnicastNPDU));
        std::size_t at = BVLL::headerLength;
        at += NPDU::writeHeader(out + at, network, true);
        APDU::writeRequestHeader(out + at, 0, rawValue(service));
        return at + APDU::requestInvokeIDOffset;
    }
};

}  // namespace delver
