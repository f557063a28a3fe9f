#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/DeviceAddress.h"
#include "protocol/BACnetEncoder.h"
#include "protocol/BVLL.h"
#include "protocol/Bytes.h"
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
    // maxSize>)` straight into the datagram, which returns their count: no list grows at all
    // (ServiceCodec::encodeReadProperty into a buffer, for the request sent most).
    template <std::size_t maxSize, typename WriteData>
    static RequestDatagram writeShort(DeviceAddress device, ConfirmedService service,
                                      WriteData&& writeData) {
        RequestDatagram request{std::move(device), {}, 0};
        request.bytes = request.headers(service);
        const std::size_t at = request.bytes.size();
        request.bytes.resize(at + maxSize);
        const std::size_t size = std::forward<WriteData>(writeData)(
            std::span<std::uint8_t, maxSize>(request.bytes.data() + at, maxSize));
        request.bytes.resize(at + size);
        BVLL::setLength(request.bytes, 0);
        return request;
    }
    // Service data encoded before, copied in after the headers.
    static RequestDatagram of(DeviceAddress device, ConfirmedService service, ByteView data);

    void setInvokeID(std::uint8_t invokeID) { bytes[invokeIDAt] = invokeID; }

  private:
    // The BVLL (length still zero), NPDU and APDU headers with invoke id 0, with room for a short
    // request's service data; sets `invokeIDAt`.
    Bytes headers(ConfirmedService service);
};

}  // namespace delver
