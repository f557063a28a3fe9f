/*
 * Writes a confirmed request's BVLL, NPDU and APDU headers into one buffer, records where the
 * invoke id lies, then appends the service data; the invoke id stays 0 until set later.
 */
#include "engine/RequestDatagram.h"

namespace delver {

namespace {

// Room after the headers for a ReadProperty with an array index (15), rounded up.
constexpr std::size_t shortDataRoom = 18;

}  // namespace

Bytes RequestDatagram::headers(ConfirmedService service) {
    const std::size_t size = headersLength(device.network);
    Bytes out;
    // Reserving beyond the headers lets a short request's service data be appended without the
    // buffer growing again.
    out.reserve(size + shortDataRoom);
    out.resize(size);
    invokeIDAt = writeHeaders(out.data(), device.network, service);
    return out;
}

RequestDatagram RequestDatagram::of(DeviceAddress device, ConfirmedService service, ByteView data) {
    const std::size_t at = headersLength(device.network);
    Bytes bytes;
    // Reserved to the exact total, so the insert below never reallocates.
    bytes.reserve(at + data.size());
    bytes.resize(at);
    const std::size_t invokeIDAt = writeHeaders(bytes.data(), device.network, service);
    bytes.insert(bytes.end(), data.begin(), data.end());
    BVLL::setLength(bytes, 0);
    return RequestDatagram{std::move(device), std::move(bytes), invokeIDAt};
}

}  // namespace delver
