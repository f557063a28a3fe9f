/*
 * Checks the BACnetNames lookups that turn numbers into standard names, abbreviations and unit
 * symbols, and turn text back into object types. Most tests feed tables of single lookups through
 * expectNames. countNamed then scans whole ranges and pins how many numbers get a table entry
 * rather than fallback text, so adding or dropping any entry in those ranges changes an expected
 * count. The fallbacks checked are each list's "<prefix>-N" text, such as object-type-N for
 * unnamed standard object types and proprietary-N above the standard range.
 */
#include "protocol/BACnetNames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace delver {
namespace {

using Lookup = std::string (*)(std::uint32_t);

// lookupName goes into the failure message, because the function pointer alone would not say which
// lookup failed.
struct NameCase {
    const char* lookupName;
    Lookup lookup;
    std::uint32_t number;
    std::string expected;
};

// EXPECT_EQ keeps going after a mismatch, so one run reports every wrong case.
void expectNames(const std::vector<NameCase>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(c.lookup(c.number), c.expected) << c.lookupName << "(" << c.number << ")";
    }
}

// How many numbers in [0, limit) a lookup names from its table rather than by fallback.
template <typename Predicate>
int countNamed(std::uint32_t limit, Predicate isNamed) {
    int count = 0;
    // The limit is exclusive: with 1024 the scan checks 0 through 1023.
    for (std::uint32_t n = 0; n < limit; ++n) {
        count += isNamed(n) ? 1 : 0;
    }
    return count;
}

// compare reads at most prefix.size() characters from position 0, so a text shorter than the
// prefix never matches.
bool startsWith(const std::string& text, std::string_view prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// These adapters narrow to uint16 so the lookups fit the Lookup pointer type. Every number they
// are given here is below 65536, so the narrowing changes nothing.
std::string objectType(std::uint32_t n) {
    return BACnetNames::objectTypeName(static_cast<std::uint16_t>(n));
}
std::string abbreviation(std::uint32_t n) {
    return BACnetNames::abbreviation(static_cast<std::uint16_t>(n));
}

// The cases sit on the borders. 59 is the last named type, 60 and 127 fall back to object-type-N,
// and 128 begins proprietary-N, which runs up to 65535, the largest uint16.
TEST(BACnetNamesTest, ObjectTypeNames) {
    expectNames({
        {"objectTypeName", objectType, 0, "analog-input"},
        {"objectTypeName", objectType, 59, "lift"},
        {"objectTypeName", objectType, 60, "object-type-60"},
        {"objectTypeName", objectType, 127, "object-type-127"},
        {"objectTypeName", objectType, 128, "proprietary-128"},
        {"objectTypeName", objectType, 1023, "proprietary-1023"},
        {"objectTypeName", objectType, 65535, "proprietary-65535"},
        {"objectTypeName", objectType, 8, "device"},
        {"objectTypeName", objectType, 13, "multi-state-input"},
        {"objectTypeName", objectType, 18, "averaging"},
        {"objectTypeName", objectType, 21, "life-safety-point"},
        {"objectTypeName", objectType, 27, "trend-log-multiple"},
        {"objectTypeName", objectType, 37, "credential-data-input"},
        {"objectTypeName", objectType, 40, "characterstring-value"},
        {"objectTypeName", objectType, 43, "datetime-pattern-value"},
        {"objectTypeName", objectType, 47, "octetstring-value"},
        {"objectTypeName", objectType, 51, "notification-forwarder"},
        {"objectTypeName", objectType, 55, "binary-lighting-output"},
        {"objectTypeName", objectType, 58, "escalator"},
    });
    // The overload taking an ObjectType constant must agree with the raw-number form.
    EXPECT_EQ(BACnetNames::objectTypeName(ObjectType::trendLog), "trend-log");
}

// A type without an abbreviation gets its full name (command 7, elevator-group 57), and unknown
// types get the same fallback as objectTypeName. So the count below, taken where the abbreviation
// differs from the full name, counts exactly the types with an abbreviation of their own.
TEST(BACnetNamesTest, Abbreviations) {
    expectNames({
        {"abbreviation", abbreviation, 0, "AI"},
        {"abbreviation", abbreviation, 6, "CAL"},
        {"abbreviation", abbreviation, 7, "command"},
        {"abbreviation", abbreviation, 8, "DEV"},
        {"abbreviation", abbreviation, 10, "FILE"},
        {"abbreviation", abbreviation, 16, "PRG"},
        {"abbreviation", abbreviation, 23, "ACC"},
        {"abbreviation", abbreviation, 39, "BSV"},
        {"abbreviation", abbreviation, 48, "PIV"},
        {"abbreviation", abbreviation, 56, "NP"},
        {"abbreviation", abbreviation, 57, "elevator-group"},
        {"abbreviation", abbreviation, 60, "object-type-60"},
        {"abbreviation", abbreviation, 200, "proprietary-200"},
    });
    // 24 types have an abbreviation of their own.
    EXPECT_EQ(countNamed(1024, [](std::uint32_t n) { return abbreviation(n) != objectType(n); }),
              24);
}

// shortText joins the abbreviation, a space and the instance, while text() uses the full name. The
// two agree whenever a type has no abbreviation. 4194303 is 2^22 − 1.
TEST(BACnetNamesTest, ShortTextAndObjectIDText) {
    struct Case {
        ObjectID id;
        std::string shortText;
        std::string text;
    };
    const std::vector<Case> cases{
        {{ObjectType::analogInput, 3}, "AI 3", "analog-input 3"},
        {{ObjectType(6), 1}, "CAL 1", "calendar 1"},
        {{ObjectType(7), 2}, "command 2", "command 2"},
        {{ObjectType(200), 1}, "proprietary-200 1", "proprietary-200 1"},
        {{ObjectType(130), 1}, "proprietary-130 1", "proprietary-130 1"},
        {{ObjectType(60), 0}, "object-type-60 0", "object-type-60 0"},
        {{ObjectType::device, 4194303}, "DEV 4194303", "device 4194303"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BACnetNames::shortText(c.id), c.shortText);
        EXPECT_EQ(c.id.text(), c.text);
    }
}

// Unnamed numbers below 512 fall back to property-N and numbers from 512 up to proprietary-N,
// right up to the uint32 maximum 4294967295. Named entries are sparse, e.g. 51, 95 and 124 have
// none.
TEST(BACnetNamesTest, PropertyNames) {
    const Lookup property = [](std::uint32_t n) { return BACnetNames::propertyName(n); };
    expectNames({
        {"propertyName", property, 0, "acked-transitions"},
        {"propertyName", property, 371, "property-list"},
        {"propertyName", property, 18, "property-18"},
        {"propertyName", property, 372, "property-372"},
        {"propertyName", property, 511, "property-511"},
        {"propertyName", property, 512, "proprietary-512"},
        {"propertyName", property, 4294967295u, "proprietary-4294967295"},
        {"propertyName", property, 17, "notification-class"},
        {"propertyName", property, 51, "property-51"},
        {"propertyName", property, 62, "max-apdu-length-accepted"},
        {"propertyName", property, 83, "event-parameters"},
        {"propertyName", property, 95, "property-95"},
        {"propertyName", property, 96, "protocol-object-types-supported"},
        {"propertyName", property, 116, "time-synchronization-recipients"},
        {"propertyName", property, 124, "property-124"},
        {"propertyName", property, 130, "event-time-stamps"},
        {"propertyName", property, 145, "total-record-count"},
        {"propertyName", property, 157, "last-restore-time"},
        {"propertyName", property, 167, "max-segments-accepted"},
        {"propertyName", property, 196, "last-restart-reason"},
        {"propertyName", property, 205, "interval-offset"},
        {"propertyName", property, 351, "event-message-texts"},
    });
    EXPECT_EQ(BACnetNames::propertyName(PropertyID::presentValue), "present-value");
    // Compared with the whole fallback text: "property-list" (371) starts like one.
    EXPECT_EQ(countNamed(1024,
                         [](std::uint32_t n) {
                             // The fallback is built with the same 512 split as the table above,
                             // so any number that differs from it has a table name. Over 0 to 1023
                             // that gives 151.
                             const auto fallback =
                                 (n < 512 ? "property-" : "proprietary-") + std::to_string(n);
                             return BACnetNames::propertyName(n) != fallback;
                         }),
              151);
}

// Unnamed units fall back to units-N across the whole uint32 range. Names are scattered above 104:
// 118, 121, 126, 135 and 136 are named, while 105, 117, 119, 127 and 137 are not.
TEST(BACnetNamesTest, UnitsNames) {
    const Lookup units = [](std::uint32_t n) { return BACnetNames::unitsName(n); };
    expectNames({
        {"unitsName", units, 0, "square-meters"},
        {"unitsName", units, 62, "degrees-celsius"},
        {"unitsName", units, 63, "kelvin"},
        {"unitsName", units, 104, "revolutions-per-minute"},
        {"unitsName", units, 105, "units-105"},
        {"unitsName", units, 117, "units-117"},
        {"unitsName", units, 118, "centimeters"},
        {"unitsName", units, 119, "units-119"},
        {"unitsName", units, 121, "delta-degrees-kelvin"},
        {"unitsName", units, 126, "megajoules"},
        {"unitsName", units, 127, "units-127"},
        {"unitsName", units, 135, "cubic-meters-per-hour"},
        {"unitsName", units, 136, "liters-per-hour"},
        {"unitsName", units, 137, "units-137"},
        {"unitsName", units, 4294967295u, "units-4294967295"},
        {"unitsName", units, 23, "joules-per-kilogram-dry-air"},
        {"unitsName", units, 28, "grams-of-water-per-kilogram-dry-air"},
        {"unitsName", units, 37, "luxes"},
        {"unitsName", units, 56, "pounds-force-per-square-inch"},
        {"unitsName", units, 65, "degree-days-celsius"},
        {"unitsName", units, 83, "us-gallons"},
        {"unitsName", units, 95, "no-units"},
        {"unitsName", units, 102, "psi-per-degree-fahrenheit"},
    });
    // Counts the numbers below 1000 whose name lacks the units- prefix, so an entry added or
    // removed anywhere in that range changes the total.
    EXPECT_EQ(
        countNamed(
            1000, [](std::uint32_t n) { return !startsWith(BACnetNames::unitsName(n), "units-"); }),
        105 + 10);
}

// Without a symbol, unitSymbol returns the units name (7, 0, 118) or, for unnamed units, units-N.
// no-units (95) gets an empty symbol.
TEST(BACnetNamesTest, UnitSymbols) {
    const Lookup symbol = [](std::uint32_t n) { return BACnetNames::unitSymbol(n); };
    // The non-ASCII symbols are spelt as code points so the test pins the exact characters.
    expectNames({
        {"unitSymbol", symbol, 95, ""},
        {"unitSymbol", symbol, 7, "megavolts"},
        {"unitSymbol", symbol, 0, "square-meters"},
        {"unitSymbol", symbol, 2, "mA"},
        {"unitSymbol", symbol, 4, "\u03A9"},
        {"unitSymbol", symbol, 29, "%RH"},
        {"unitSymbol", symbol, 35, "W/m\u00B2"},
        {"unitSymbol", symbol, 62, "\u00B0C"},
        {"unitSymbol", symbol, 63, "K"},
        {"unitSymbol", symbol, 64, "\u00B0F"},
        {"unitSymbol", symbol, 80, "m\u00B3"},
        {"unitSymbol", symbol, 85, "m\u00B3/s"},
        {"unitSymbol", symbol, 90, "\u00B0"},
        {"unitSymbol", symbol, 104, "rpm"},
        {"unitSymbol", symbol, 105, "units-105"},
        {"unitSymbol", symbol, 118, "centimeters"},
        {"unitSymbol", symbol, 121, "\u0394K"},
        {"unitSymbol", symbol, 122, "k\u03A9"},
        {"unitSymbol", symbol, 123, "M\u03A9"},
        {"unitSymbol", symbol, 135, "m\u00B3/h"},
        {"unitSymbol", symbol, 136, "l/h"},
        {"unitSymbol", symbol, 137, "units-137"},
    });
    // Ω is U+03A9 (CE A9), not the ohm sign U+2126.
    EXPECT_EQ(BACnetNames::unitSymbol(4), "\xCE\xA9");
    // Counts the numbers below 1000 whose symbol differs from their name, 51 in all. no-units
    // counts among them, since its empty symbol differs from its name.
    EXPECT_EQ(countNamed(1000,
                         [](std::uint32_t n) {
                             return BACnetNames::unitSymbol(n) != BACnetNames::unitsName(n);
                         }),
              51);
}

// Each short list names a contiguous run and then falls back to its own "<list>-N" text, except
// reliability, where 11 and 13 fall back while 12 is named. The reject and abort lookups take a
// uint8, so 255 is their largest input.
TEST(BACnetNamesTest, ShortLists) {
    const Lookup eventState = [](std::uint32_t n) { return BACnetNames::eventStateName(n); };
    const Lookup reliability = [](std::uint32_t n) { return BACnetNames::reliabilityName(n); };
    const Lookup systemStatus = [](std::uint32_t n) { return BACnetNames::systemStatusName(n); };
    const Lookup segmentation = [](std::uint32_t n) { return BACnetNames::segmentationName(n); };
    const Lookup errorClass = [](std::uint32_t n) { return BACnetNames::errorClassName(n); };
    const Lookup reject = [](std::uint32_t n) {
        return BACnetNames::rejectReasonName(static_cast<std::uint8_t>(n));
    };
    const Lookup abort = [](std::uint32_t n) {
        return BACnetNames::abortReasonName(static_cast<std::uint8_t>(n));
    };
    const Lookup notifyType = [](std::uint32_t n) { return BACnetNames::notifyTypeName(n); };
    expectNames({
        {"eventStateName", eventState, 0, "normal"},
        {"eventStateName", eventState, 3, "high-limit"},
        {"eventStateName", eventState, 5, "life-safety-alarm"},
        {"eventStateName", eventState, 6, "event-state-6"},
        {"reliabilityName", reliability, 0, "no-fault-detected"},
        {"reliabilityName", reliability, 7, "unreliable-other"},
        {"reliabilityName", reliability, 10, "configuration-error"},
        {"reliabilityName", reliability, 11, "reliability-11"},
        {"reliabilityName", reliability, 12, "communication-failure"},
        {"reliabilityName", reliability, 13, "reliability-13"},
        {"systemStatusName", systemStatus, 0, "operational"},
        {"systemStatusName", systemStatus, 1, "operational-read-only"},
        {"systemStatusName", systemStatus, 5, "backup-in-progress"},
        {"systemStatusName", systemStatus, 6, "system-status-6"},
        {"segmentationName", segmentation, 0, "segmented-both"},
        {"segmentationName", segmentation, 2, "segmented-receive"},
        {"segmentationName", segmentation, 3, "no-segmentation"},
        {"segmentationName", segmentation, 4, "segmentation-4"},
        {"errorClassName", errorClass, 0, "device"},
        {"errorClassName", errorClass, 6, "vt"},
        {"errorClassName", errorClass, 7, "communication"},
        {"errorClassName", errorClass, 8, "error-class-8"},
        {"rejectReasonName", reject, 0, "other"},
        {"rejectReasonName", reject, 4, "invalid-tag"},
        {"rejectReasonName", reject, 9, "unrecognized-service"},
        {"rejectReasonName", reject, 10, "reject-reason-10"},
        {"rejectReasonName", reject, 255, "reject-reason-255"},
        {"abortReasonName", abort, 0, "other"},
        {"abortReasonName", abort, 3, "preempted-by-higher-priority-task"},
        {"abortReasonName", abort, 4, "segmentation-not-supported"},
        {"abortReasonName", abort, 5, "abort-reason-5"},
        {"notifyTypeName", notifyType, 0, "alarm"},
        {"notifyTypeName", notifyType, 2, "ack-notification"},
        {"notifyTypeName", notifyType, 3, "notify-type-3"},
    });
}

// Error codes are sparse: 1, 28 and 51 fall back to error-code-N between named codes. Below 1000,
// 29 numbers are named.
TEST(BACnetNamesTest, ErrorCodes) {
    const Lookup errorCode = [](std::uint32_t n) { return BACnetNames::errorCodeName(n); };
    expectNames({
        {"errorCodeName", errorCode, 0, "other"},
        {"errorCodeName", errorCode, 1, "error-code-1"},
        {"errorCodeName", errorCode, 2, "configuration-in-progress"},
        {"errorCodeName", errorCode, 9, "invalid-data-type"},
        {"errorCodeName", errorCode, 22, "property-is-not-a-list"},
        {"errorCodeName", errorCode, 26, "password-failure"},
        {"errorCodeName", errorCode, 28, "error-code-28"},
        {"errorCodeName", errorCode, 31, "unknown-object"},
        {"errorCodeName", errorCode, 32, "unknown-property"},
        {"errorCodeName", errorCode, 41, "character-set-not-supported"},
        {"errorCodeName", errorCode, 45, "optional-functionality-not-supported"},
        {"errorCodeName", errorCode, 49, "duplicate-object-id"},
        {"errorCodeName", errorCode, 50, "property-is-not-an-array"},
        {"errorCodeName", errorCode, 51, "error-code-51"},
        {"errorCodeName", errorCode, 4294967295u, "error-code-4294967295"},
    });
    EXPECT_EQ(countNamed(1000,
                         [](std::uint32_t n) {
                             return !startsWith(BACnetNames::errorCodeName(n), "error-code-");
                         }),
              29);
}

// Both lookups take a uint8, and the scans below cover all 256 values. Confirmed services fall
// back to service-N and unconfirmed ones to unconfirmed-service-N.
TEST(BACnetNamesTest, ServiceNames) {
    const Lookup confirmed = [](std::uint32_t n) {
        return BACnetNames::confirmedServiceName(static_cast<std::uint8_t>(n));
    };
    const Lookup unconfirmed = [](std::uint32_t n) {
        return BACnetNames::unconfirmedServiceName(static_cast<std::uint8_t>(n));
    };
    expectNames({
        {"confirmedServiceName", confirmed, 0, "AcknowledgeAlarm"},
        {"confirmedServiceName", confirmed, 3, "service-3"},
        {"confirmedServiceName", confirmed, 5, "SubscribeCOV"},
        {"confirmedServiceName", confirmed, 12, "ReadProperty"},
        {"confirmedServiceName", confirmed, 13, "service-13"},
        {"confirmedServiceName", confirmed, 16, "WritePropertyMultiple"},
        {"confirmedServiceName", confirmed, 17, "DeviceCommunicationControl"},
        {"confirmedServiceName", confirmed, 26, "ReadRange"},
        {"confirmedServiceName", confirmed, 28, "SubscribeCOVProperty"},
        {"confirmedServiceName", confirmed, 29, "GetEventInformation"},
        {"confirmedServiceName", confirmed, 30, "service-30"},
        {"confirmedServiceName", confirmed, 255, "service-255"},
        {"unconfirmedServiceName", unconfirmed, 0, "I-Am"},
        {"unconfirmedServiceName", unconfirmed, 2, "UnconfirmedCOVNotification"},
        {"unconfirmedServiceName", unconfirmed, 7, "Who-Has"},
        {"unconfirmedServiceName", unconfirmed, 8, "Who-Is"},
        {"unconfirmedServiceName", unconfirmed, 9, "UTCTimeSynchronization"},
        {"unconfirmedServiceName", unconfirmed, 10, "unconfirmed-service-10"},
    });
    EXPECT_EQ(countNamed(256,
                         [&](std::uint32_t n) {
                             // [&] lets the counting lambdas call the local Lookup variables
                             // above.
                             return !startsWith(unconfirmed(n), "unconfirmed-service-");
                         }),
              10);
    // "unconfirmed-service-N" is never produced here, because this checks only the confirmed
    // lookup with its own prefix. The 19 named confirmed services include 29, with gaps such as 3,
    // 13 and 30.
    EXPECT_EQ(
        countNamed(256, [&](std::uint32_t n) { return !startsWith(confirmed(n), "service-"); }),
        19);
}

TEST(BACnetNamesTest, StatusFlagNames) {
    // The result is copied into a vector so the comparison pins both the four names and their
    // order.
    const auto names = BACnetNames::statusFlagNames();
    const std::vector<std::string_view> expected{"in-alarm", "fault", "overridden",
                                                 "out-of-service"};
    EXPECT_EQ(std::vector<std::string_view>(names.begin(), names.end()), expected);
}

// Lookup ignores case and accepts full names and abbreviations. "command" resolves because type 7
// has no abbreviation and uses its name. It rejects empty text, inner or leading spaces, fallback
// texts and unknown short forms such as cmd.
TEST(BACnetNamesTest, ObjectTypeNamed) {
    struct Case {
        std::string text;
        std::optional<std::uint16_t> type;
    };
    const std::vector<Case> cases{
        {"analog-input", 0},
        {"ANALOG-INPUT", 0},
        {"Analog-Input", 0},
        {"ai", 0},
        {"AI", 0},
        {"Ai", 0},
        {"command", 7},
        {"dev", 8},
        {"Trend-Log-Multiple", 27},
        {"tl", 20},
        {"np", 56},
        {"LIFT", 59},
        {"", std::nullopt},
        {"analog input", std::nullopt},
        {" ai", std::nullopt},
        {"object-type-60", std::nullopt},
        {"proprietary-130", std::nullopt},
        {"cmd", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = BACnetNames::objectTypeNamed(c.text);
        // ASSERT stops the test on a presence mismatch, so *c.type is dereferenced only when a
        // value is expected.
        ASSERT_EQ(found.has_value(), c.type.has_value()) << c.text;
        if (found) {
            EXPECT_EQ(found->rawValue(), *c.type) << c.text;
        }
    }
    // Every standard name leads back to its own type, so no two names collide.
    for (std::uint16_t type = 0; type < 60; ++type) {
        // Names to type and back for each standard type 0 to 59. A collision would return some
        // other type for one of them.
        EXPECT_EQ(BACnetNames::objectTypeNamed(BACnetNames::objectTypeName(type)),
                  std::optional<ObjectType>(ObjectType(type)));
    }
}

// Scans 0 to 1023 for properties that report isList. Exactly these six must do so, so any change
// to that set fails here.
TEST(BACnetNamesTest, PropertyIsList) {
    std::vector<std::uint32_t> lists;
    for (std::uint32_t n = 0; n < 1024; ++n) {
        if (PropertyID(n).isList()) {
            lists.push_back(n);
        }
    }
    EXPECT_EQ(lists, (std::vector<std::uint32_t>{76, 87, 110, 123, 131, 371}));
}

}  // namespace
}  // namespace delver
