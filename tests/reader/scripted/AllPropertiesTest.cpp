// All properties of an object: property all, else the property list, else the built-in list.

#include "tests/reader/scripted/ScriptedReaderTest.h"

namespace delver::test {
namespace {

const ObjectID analogInput1(ObjectType::analogInput, 1);
// The scripted answers below name the object in this packed form, so it must agree with
// analogInput1.
constexpr std::uint32_t analogInput1Packed = wire::packed(0, 1);

// True only for a ReadPropertyMultiple that asks for exactly one property, 8, which is how
// property all is recognised.
bool asksForAll(const ReceivedAPDU& request) {
    if (request.service != ScriptedDevice::readPropertyMultiple) {
        return false;
    }
    const auto properties = requestedProperties(request.data);
    return properties.size() == 1 && properties[0].property == 8;
}

// A ReadProperty of property 371; the file overview's cascade reads the property list this way.
bool asksForPropertyList(const ReceivedAPDU& request) {
    return request.service == ScriptedDevice::readProperty &&
           requestedProperty(request.data).property == 371;
}

std::vector<std::uint32_t> propertiesOf(const std::vector<PropertyResult>& results) {
    std::vector<std::uint32_t> properties;
    for (const auto& result : results) {
        properties.push_back(result.reference.property.rawValue());
    }
    return properties;
}

TEST_F(ScriptedReaderTest, PropertyAllAnswersEverythingInOneRequest) {
    device.setScript([](const ReceivedAPDU& request) {
        // object-name "AI 1", present-value 21.5, description refused (class property,
        // read-access-denied 27).
        const Bytes results = wire::resultValue(77, hex("74 00 41 49 31")) +
                              wire::resultValue(85, hex("44 41 AC 00 00")) +
                              wire::resultError(28, 2, 27);
        // The same ComplexACK answers any request, so the assertion on the request count below is
        // what proves a single request was sent.
        return std::vector<Bytes>{wire::complexACK(
            request.invokeID, request.service, wire::accessResult(analogInput1Packed, results))};
    });
    auto reader = readerWith(1476);
    const auto results = harness.run(reader->readAllProperties(analogInput1));
    const auto requests = device.requests();
    ASSERT_EQ(requests.size(), 1u);
    // [0] analog-input 1, opening [1], [0] all (8), closing [1].
    EXPECT_EQ(requests[0].data, hex("0C 00 00 00 01  1E 09 08 1F"));
    // Results keep the order of the answer, and the refused property 28 stays as a failure, not
    // dropped.
    EXPECT_EQ(propertiesOf(results), (std::vector<std::uint32_t>{77, 85, 28}));
    EXPECT_EQ(*results[1].values(), std::vector<BACnetValue>{BACnetValue::real(21.5f)});
    EXPECT_EQ(results[2].outcome, PropertyResult::Outcome::failure(RequestFailure::error(2, 27)));
}

// A device that answers property all with `allAnswer`, its property list with present-value,
// units and object-name again (plus an unsigned that is skipped), and every property by echo.
ScriptedDevice::Script cascade(std::function<Bytes(const ReceivedAPDU&)> allAnswer,
                               bool propertyListReadable) {
    // The order of the checks matters. The all request is itself a ReadPropertyMultiple, so it
    // must be caught before the general ReadPropertyMultiple branch, which would otherwise echo
    // it.
    return [allAnswer, propertyListReadable](const ReceivedAPDU& request) {
        if (asksForAll(request)) {
            return std::vector<Bytes>{allAnswer(request)};
        }
        if (asksForPropertyList(request)) {
            if (!propertyListReadable) {
                return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 2, 32)};
            }
            const Bytes list = hex("91 55  91 75  21 09  91 4D");
            return std::vector<Bytes>{
                wire::complexACK(request.invokeID, request.service,
                                 wire::readPropertyAck(analogInput1Packed, 371, list))};
        }
        if (request.service == ScriptedDevice::readPropertyMultiple) {
            // Only object-name, present-value and units exist.
            return std::vector<Bytes>{multipleAnswer(request, [](const RequestedProperty& p) {
                // Other properties are refused with error class 2, code 32, which the reader keeps
                // or drops depending on the stage.
                if (p.property == 77 || p.property == 85 || p.property == 117) {
                    return echoResult(p);
                }
                return wire::resultError(p.property, 2, 32);
            })};
        }
        const auto property = requestedProperty(request.data).property;
        if (property == 77 || property == 85 || property == 117) {
            return std::vector<Bytes>{singleAnswer(request)};
        }
        return std::vector<Bytes>{wire::errorPDU(request.invokeID, request.service, 2, 32)};
    };
}

// In each case property all fails in a different way. multipleAfterwards says whether the reader
// should still use ReadPropertyMultiple: it stays true except after a reject with reason 9.
TEST_F(ScriptedReaderTest, PropertyListFollowsWhenPropertyAllGivesNoValue) {
    struct Case {
        const char* name;
        std::function<Bytes(const ReceivedAPDU&)> all;
        bool multipleAfterwards;
    };
    const std::vector<Case> cases{
        {"only failures",
         [](const ReceivedAPDU& r) {
             return wire::complexACK(
                 r.invokeID, r.service,
                 wire::accessResult(analogInput1Packed, wire::resultError(8, 2, 32)));
         },
         true},
        {"no results",
         [](const ReceivedAPDU& r) { return wire::complexACK(r.invokeID, r.service, Bytes{}); },
         true},
        {"error class object",
         [](const ReceivedAPDU& r) { return wire::errorPDU(r.invokeID, r.service, 1, 31); }, true},
        {"reject buffer-overflow",
         [](const ReceivedAPDU& r) { return wire::rejectPDU(r.invokeID, 1); }, true},
        {"abort", [](const ReceivedAPDU& r) { return wire::abortPDU(r.invokeID, 4); }, true},
        {"undecodable",
         [](const ReceivedAPDU& r) { return wire::complexACK(r.invokeID, r.service, hex("0C")); },
         true},
        {"reject unrecognized-service",
         [](const ReceivedAPDU& r) { return wire::rejectPDU(r.invokeID, 9); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh device per case keeps request counts and the reader's service choice from
        // carrying over.
        ScriptedDevice fresh;
        fresh.setScript(cascade(c.all, true));
        auto reader = harness.reader(fresh.discovered(deviceInstance, 1476));
        const auto results = harness.run(reader->readAllProperties(analogInput1));
        // The three every object has, then the list's enumerated values in order; a failure stays.
        EXPECT_EQ(propertiesOf(results), (std::vector<std::uint32_t>{75, 77, 79, 85, 117, 77}));
        EXPECT_EQ(results[0].outcome,
                  PropertyResult::Outcome::failure(RequestFailure::error(2, 32)));
        // Index 3 is 85, present-value, which the script echoes.
        ASSERT_NE(results[3].values(), nullptr);
        EXPECT_EQ(harness.run(reader->usesReadPropertyMultiple()), c.multipleAfterwards);
        // Without ReadPropertyMultiple the list's properties are read singly.
        EXPECT_EQ(fresh.requestsFor(ScriptedDevice::readProperty).size(),
                  c.multipleAfterwards ? 1u : 7u);
    }
}

TEST_F(ScriptedReaderTest, BuiltInListsKeepOnlyWhatHasAValue) {
    const auto refuseAll = [](const ReceivedAPDU& r) {
        return wire::errorPDU(r.invokeID, r.service, 2, 32);
    };
    // Property all and the property list are both refused, which leaves the built-in lists.
    device.setScript(cascade(refuseAll, false));
    auto reader = readerWith(1476);
    const auto results = harness.run(reader->readAllProperties(analogInput1));
    // Of the built-in references, only the three the script answers survive.
    EXPECT_EQ(propertiesOf(results), (std::vector<std::uint32_t>{77, 85, 117}));
    // The general list went as one batch of 27 references.
    EXPECT_EQ(multipleSizes(device), (std::vector<std::size_t>{1, 27}));

    // A device object gets the device list of 18.
    ScriptedDevice other;
    other.setScript(cascade(refuseAll, false));
    auto deviceReader = harness.reader(other.discovered(deviceInstance, 1476));
    const auto deviceResults =
        harness.run(deviceReader->readAllProperties(ObjectID(ObjectType::device, 1234)));
    EXPECT_EQ(propertiesOf(deviceResults), (std::vector<std::uint32_t>{77}));
    // Of the device list only 77 has a value in this script.
    EXPECT_EQ(multipleSizes(other), (std::vector<std::size_t>{1, 18}));
}

TEST_F(ScriptedReaderTest, TransportFailuresOfPropertyAllAreThrown) {
    // No answer to any request, so the reader's request times out.
    device.setScript([](const ReceivedAPDU&) { return std::vector<Bytes>{}; });
    auto reader = readerWith(1476);
    EXPECT_EQ(harness.failureOf(reader->readAllProperties(analogInput1)),
              RequestFailure::timeout());
    // The timeout is thrown after one request, without a retry and without trying the property
    // list.
    EXPECT_EQ(device.requests().size(), 1u);
}

}  // namespace
}  // namespace delver::test
