#include "engine/RequestDatagram.h"

#include "protocol/APDU.h"
#include "protocol/NPDU.h"

namespace delver {

namespace {

// BVLL (4), NPDU with a destination but its MAC (6), the APDU header (4), and a ReadProperty with
// an array index (15), rounded up.
constexpr std::size_t shortRequestSize = 32;

}  // namespace

Bytes RequestDatagram::headers(ConfirmedService service) {
    Bytes out;
    out.reserve(shortRequestSize + (device.network ? device.network->mac.size() : 0));
    BVLL::appendHeader(out, static_cast<std::uint8_t>(BVLL::Function::originalUnicastNPDU));
    NPDU::appendHeader(out, device.network, true);
    invokeIDAt = APDU::appendRequestHeader(out, 0, rawValue(service));
    return out;
}

RequestDatagram RequestDatagram::of(DeviceAddress device, ConfirmedService service, ByteView data) {
    return write(std::move(device), service, [data](BACnetEncoder& encoder) {
        encoder.reserve(encoder.bytes().size() + data.size());
        encoder.appendRaw(data);
    });
}

}  // namespace delver
