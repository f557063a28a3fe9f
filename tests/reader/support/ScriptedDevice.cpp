/*
 * Decodes what the engine sends to a FakeDevice and scripts the device's replies. parseAPDU cuts a
 * datagram down to its APDU header fields and service data, and requestedProperty and
 * requestedProperties walk ReadProperty and ReadPropertyMultiple service data with TagReader.
 * setScript hands each received datagram, parsed, to the test's script and sends each APDU it
 * returns, wrapped by wire::datagram, with no delay. requests() parses the FakeDevice's log of
 * received datagrams again on each call, so it shows everything received up to that moment.
 */
#include "tests/reader/support/ScriptedDevice.h"

#include "tests/reader/support/WireBytes.h"

namespace delver::test {

std::vector<RequestedProperty> requestedProperties(ByteView data) {
    std::vector<RequestedProperty> properties;
    TagReader reader(data);
    // One group per object: [0] object, then property references until closing [1]; peek throws
    // when the data ends before a closing tag.
    while (!reader.atEnd()) {
        const std::uint32_t object = reader.contextNumber(0);
        reader.expect(0x1E);  // opening [1]
        while (reader.peek() != 0x1F) {
            const std::uint32_t id = reader.contextNumber(0);
            // optionalNumber(1) reads an index only when the next tag has a length; the closing 1F
            // has 7 in its low bits, so nextIsContext never takes it for an index.
            properties.push_back(RequestedProperty{object, id, reader.optionalNumber(1)});
        }
        reader.expect(0x1F);  // closing [1]
    }
    return properties;
}

// Reads the three items in order and ignores anything after [2].
RequestedProperty requestedProperty(ByteView data) {
    TagReader reader(data);
    RequestedProperty property;
    property.object = reader.contextNumber(0);
    property.property = reader.contextNumber(1);
    property.index = reader.optionalNumber(2);
    return property;
}

// A datagram that cannot be parsed yields Kind::other with every field zero.
ReceivedAPDU parseAPDU(ByteView datagram) {
    ReceivedAPDU apdu;
    const auto offset = FakeDevice::apduOffset(datagram);
    // At least three APDU octets are needed, because the invoke id can sit at octet 2.
    if (!offset || *offset + 3 > datagram.size()) {
        return apdu;
    }
    const auto pdu = datagram.subspan(*offset);
    const std::uint8_t type = pdu[0] >> 4;
    // A confirmed request (type 0) has its segment and APDU sizes in octet 1, so its invoke id is
    // octet 2; other types have it at octet 1. For example 00 05 07 0F gives invoke id 7 and
    // service 15.
    apdu.invokeID = pdu[1 + (type == 0 ? 1 : 0)];
    // With 0x08 set the request is segmented, and it is left as Kind::other.
    if (type == 0 && pdu.size() >= 4 && !(pdu[0] & 0x08)) {
        // Type and flags, maximum segments and APDU, invoke id, service, then the data.
        apdu.kind = ReceivedAPDU::Kind::request;
        apdu.service = pdu[3];
        apdu.data.assign(pdu.begin() + 4, pdu.end());
    } else if (type == 4 && pdu.size() >= 4) {
        // Type and flags, invoke id, sequence number, window.
        apdu.kind = ReceivedAPDU::Kind::segmentACK;
        apdu.sequence = pdu[2];
    }
    return apdu;
}

ScriptedDevice::ScriptedDevice() = default;

void ScriptedDevice::setScript(Script script) {
    // The script is moved into the FakeDevice's handler and called once for each datagram
    // received.
    device_.setScript([script = std::move(script)](const ReceivedDatagram& datagram) {
        std::vector<Reply> replies;
        for (auto& apdu : script(parseAPDU(datagram.bytes))) {
            // Each APDU becomes one datagram, sent at once; an empty vector means no reply.
            replies.push_back(Reply{wire::datagram(apdu), std::chrono::milliseconds(0)});
        }
        return replies;
    });
}

DiscoveredDevice ScriptedDevice::discovered(std::uint32_t instance, std::uint32_t maxAPDU) const {
    return DiscoveredDevice{instance, DeviceAddress{device_.endpoint(), std::nullopt}, maxAPDU, 0,
                            7};
}

// Datagrams that are not confirmed requests, such as SegmentACKs, are left out.
std::vector<ReceivedAPDU> ScriptedDevice::requests() const {
    std::vector<ReceivedAPDU> requests;
    for (const auto& datagram : device_.received()) {
        auto apdu = parseAPDU(datagram.bytes);
        if (apdu.kind == ReceivedAPDU::Kind::request) {
            requests.push_back(std::move(apdu));
        }
    }
    return requests;
}

std::vector<ReceivedAPDU> ScriptedDevice::requestsFor(std::uint8_t service) const {
    auto all = requests();
    // Filters a fresh copy, so the device's log is untouched.
    std::erase_if(all, [service](const ReceivedAPDU& apdu) { return apdu.service != service; });
    return all;
}

}  // namespace delver::test
