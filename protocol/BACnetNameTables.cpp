/*
 * Holds the protocol's enumeration names as constexpr arrays and hands each one out through a
 * function that returns a read-only span. There are two shapes of table. Plain string lists use
 * position as the numeric value. NamedNumber tables hold only the numbers that have a name, in
 * ascending order. The name functions index the lists directly, build hash maps from the keyed
 * tables, and fall back to a prefixed number when a value is absent. Each array is followed by a
 * static_assert on its entry count, so adding or removing a row without updating that count stops
 * the build.
 */
#include "protocol/BACnetNameTables.h"

#include <array>

namespace delver::BACnetNameTables {

namespace {

// Position is the object type number, so a new type must go at the end; inserting one in the
// middle renames every later type. objectTypeNamed compares these entries against lowercased input
// without lowercasing the entries themselves, so they must stay lowercase to be found by name.
constexpr std::array objectTypesData = std::to_array<std::string_view>({
    "analog-input",            // 0
    "analog-output",           // 1
    "analog-value",            // 2
    "binary-input",            // 3
    "binary-output",           // 4
    "binary-value",            // 5
    "calendar",                // 6
    "command",                 // 7
    "device",                  // 8
    "event-enrollment",        // 9
    "file",                    // 10
    "group",                   // 11
    "loop",                    // 12
    "multi-state-input",       // 13
    "multi-state-output",      // 14
    "notification-class",      // 15
    "program",                 // 16
    "schedule",                // 17
    "averaging",               // 18
    "multi-state-value",       // 19
    "trend-log",               // 20
    "life-safety-point",       // 21
    "life-safety-zone",        // 22
    "accumulator",             // 23
    "pulse-converter",         // 24
    "event-log",               // 25
    "global-group",            // 26
    "trend-log-multiple",      // 27
    "load-control",            // 28
    "structured-view",         // 29
    "access-door",             // 30
    "timer",                   // 31
    "access-credential",       // 32
    "access-point",            // 33
    "access-rights",           // 34
    "access-user",             // 35
    "access-zone",             // 36
    "credential-data-input",   // 37
    "network-security",        // 38
    "bitstring-value",         // 39
    "characterstring-value",   // 40
    "date-pattern-value",      // 41
    "date-value",              // 42
    "datetime-pattern-value",  // 43
    "datetime-value",          // 44
    "integer-value",           // 45
    "large-analog-value",      // 46
    "octetstring-value",       // 47
    "positive-integer-value",  // 48
    "time-pattern-value",      // 49
    "time-value",              // 50
    "notification-forwarder",  // 51
    "alert-enrollment",        // 52
    "channel",                 // 53
    "lighting-output",         // 54
    "binary-lighting-output",  // 55
    "network-port",            // 56
    "elevator-group",          // 57
    "escalator",               // 58
    "lift",                    // 59
});
// objectTypeName uses this size as its boundary, so with 60 entries type 60 prints as
// object-type-60; growing the list moves that boundary.
static_assert(objectTypesData.size() == 60);

// Short forms exist for only some object types; a type missing here, such as 7, makes abbreviation
// fall back to the full list name. Numbers must be unique, because the hash map built from this
// table keeps the first row for a repeated number and objectTypeNamed's linear scan also stops at
// the first match. Uppercase is fine here because objectTypeNamed lowercases each abbreviation
// before comparing.
constexpr std::array abbreviationsData = std::to_array<NamedNumber>({
    {0, "AI"},   {1, "AO"},   {2, "AV"},    {3, "BI"},    {4, "BO"},   {5, "BV"},
    {6, "CAL"},  {8, "DEV"},  {10, "FILE"}, {12, "LOOP"}, {13, "MSI"}, {14, "MSO"},
    {15, "NC"},  {16, "PRG"}, {17, "SCH"},  {19, "MSV"},  {20, "TL"},  {23, "ACC"},
    {39, "BSV"}, {40, "CSV"}, {45, "IV"},   {46, "LAV"},  {48, "PIV"}, {56, "NP"},
});
// The rows above hold six pairs each, four rows in all, which is how the count of 24 can be
// checked by eye.
static_assert(abbreviationsData.size() == 24);

// Keyed rather than indexed because the numbering has gaps; for example 18, 51, 55 and 95 are
// absent. propertyName turns an absent number below 512 into property-N, so 18 gives property-18,
// and turns one at 512 or above into proprietary-N, so 600 gives proprietary-600. Keep rows
// unique, since the map builder keeps only the first row of a repeated number.
constexpr std::array propertiesData = std::to_array<NamedNumber>({
    {0, "acked-transitions"},
    {1, "ack-required"},
    {2, "action"},
    {3, "action-text"},
    {4, "active-text"},
    {5, "active-vt-sessions"},
    {6, "alarm-value"},
    {7, "alarm-values"},
    {8, "all"},
    {9, "all-writes-successful"},
    {10, "apdu-segment-timeout"},
    {11, "apdu-timeout"},
    {12, "application-software-version"},
    {13, "archive"},
    {14, "bias"},
    {15, "change-of-state-count"},
    {16, "change-of-state-time"},
    {17, "notification-class"},
    {19, "controlled-variable-reference"},
    {20, "controlled-variable-units"},
    {21, "controlled-variable-value"},
    {22, "cov-increment"},
    {23, "date-list"},
    {24, "daylight-savings-status"},
    {25, "deadband"},
    {26, "derivative-constant"},
    {27, "derivative-constant-units"},
    {28, "description"},
    {29, "description-of-halt"},
    {30, "device-address-binding"},
    {31, "device-type"},
    {32, "effective-period"},
    {33, "elapsed-active-time"},
    {34, "error-limit"},
    {35, "event-enable"},
    {36, "event-state"},
    {37, "event-type"},
    {38, "exception-schedule"},
    {39, "fault-values"},
    {40, "feedback-value"},
    {41, "file-access-method"},
    {42, "file-size"},
    {43, "file-type"},
    {44, "firmware-revision"},
    {45, "high-limit"},
    {46, "inactive-text"},
    {47, "in-process"},
    {48, "instance-of"},
    {49, "integral-constant"},
    {50, "integral-constant-units"},
    {52, "limit-enable"},
    {53, "list-of-group-members"},
    {54, "list-of-object-property-references"},
    {56, "local-date"},
    {57, "local-time"},
    {58, "location"},
    {59, "low-limit"},
    {60, "manipulated-variable-reference"},
    {61, "maximum-output"},
    {62, "max-apdu-length-accepted"},
    {63, "max-info-frames"},
    {64, "max-master"},
    {65, "max-pres-value"},
    {66, "minimum-off-time"},
    {67, "minimum-on-time"},
    {68, "minimum-output"},
    {69, "min-pres-value"},
    {70, "model-name"},
    {71, "modification-date"},
    {72, "notify-type"},
    {73, "number-of-apdu-retries"},
    {74, "number-of-states"},
    {75, "object-identifier"},
    {76, "object-list"},
    {77, "object-name"},
    {78, "object-property-reference"},
    {79, "object-type"},
    {80, "optional"},
    {81, "out-of-service"},
    {82, "output-units"},
    {83, "event-parameters"},
    {84, "polarity"},
    {85, "present-value"},
    {86, "priority"},
    {87, "priority-array"},
    {88, "priority-for-writing"},
    {89, "process-identifier"},
    {90, "program-change"},
    {91, "program-location"},
    {92, "program-state"},
    {93, "proportional-constant"},
    {94, "proportional-constant-units"},
    {96, "protocol-object-types-supported"},
    {97, "protocol-services-supported"},
    {98, "protocol-version"},
    {99, "read-only"},
    {100, "reason-for-halt"},
    {102, "recipient-list"},
    {103, "reliability"},
    {104, "relinquish-default"},
    {105, "required"},
    {106, "resolution"},
    {107, "segmentation-supported"},
    {108, "setpoint"},
    {109, "setpoint-reference"},
    {110, "state-text"},
    {111, "status-flags"},
    {112, "system-status"},
    {113, "time-delay"},
    {114, "time-of-active-time-reset"},
    {115, "time-of-state-count-reset"},
    {116, "time-synchronization-recipients"},
    {117, "units"},
    {118, "update-interval"},
    {119, "utc-offset"},
    {120, "vendor-identifier"},
    {121, "vendor-name"},
    {122, "vt-classes-supported"},
    {123, "weekly-schedule"},
    {126, "buffer-size"},
    {127, "client-cov-increment"},
    {128, "cov-resubscription-interval"},
    {130, "event-time-stamps"},
    {131, "log-buffer"},
    {132, "log-device-object-property"},
    {133, "log-enable"},
    {134, "log-interval"},
    {135, "maximum-value"},
    {136, "minimum-value"},
    {137, "notification-threshold"},
    {139, "protocol-revision"},
    {140, "records-since-notification"},
    {141, "record-count"},
    {142, "start-time"},
    {143, "stop-time"},
    {144, "stop-when-full"},
    {145, "total-record-count"},
    {152, "active-cov-subscriptions"},
    {153, "backup-failure-timeout"},
    {154, "configuration-files"},
    {155, "database-revision"},
    {157, "last-restore-time"},
    {167, "max-segments-accepted"},
    {168, "profile-name"},
    {193, "time-of-device-restart"},
    {196, "last-restart-reason"},
    {203, "time-synchronization-interval"},
    {204, "align-intervals"},
    {205, "interval-offset"},
    {351, "event-message-texts"},
    {371, "property-list"},
});
// Any added or removed property row must change this count of 151.
static_assert(propertiesData.size() == 151);

// Covers units 0 through 104 with no holes. unitsName consults this list first and reaches
// higherUnitsData only for numbers of 105 or more, so a unit below 105 placed in higherUnitsData
// would never be shown.
constexpr std::array unitsData = std::to_array<std::string_view>({
    "square-meters",                        // 0
    "square-feet",                          // 1
    "milliamperes",                         // 2
    "amperes",                              // 3
    "ohms",                                 // 4
    "volts",                                // 5
    "kilovolts",                            // 6
    "megavolts",                            // 7
    "volt-amperes",                         // 8
    "kilovolt-amperes",                     // 9
    "megavolt-amperes",                     // 10
    "volt-amperes-reactive",                // 11
    "kilovolt-amperes-reactive",            // 12
    "megavolt-amperes-reactive",            // 13
    "degrees-phase",                        // 14
    "power-factor",                         // 15
    "joules",                               // 16
    "kilojoules",                           // 17
    "watt-hours",                           // 18
    "kilowatt-hours",                       // 19
    "btus",                                 // 20
    "therms",                               // 21
    "ton-hours",                            // 22
    "joules-per-kilogram-dry-air",          // 23
    "btus-per-pound-dry-air",               // 24
    "cycles-per-hour",                      // 25
    "cycles-per-minute",                    // 26
    "hertz",                                // 27
    "grams-of-water-per-kilogram-dry-air",  // 28
    "percent-relative-humidity",            // 29
    "millimeters",                          // 30
    "meters",                               // 31
    "inches",                               // 32
    "feet",                                 // 33
    "watts-per-square-foot",                // 34
    "watts-per-square-meter",               // 35
    "lumens",                               // 36
    "luxes",                                // 37
    "foot-candles",                         // 38
    "kilograms",                            // 39
    "pounds-mass",                          // 40
    "tons",                                 // 41
    "kilograms-per-second",                 // 42
    "kilograms-per-minute",                 // 43
    "kilograms-per-hour",                   // 44
    "pounds-mass-per-minute",               // 45
    "pounds-mass-per-hour",                 // 46
    "watts",                                // 47
    "kilowatts",                            // 48
    "megawatts",                            // 49
    "btus-per-hour",                        // 50
    "horsepower",                           // 51
    "tons-refrigeration",                   // 52
    "pascals",                              // 53
    "kilopascals",                          // 54
    "bars",                                 // 55
    "pounds-force-per-square-inch",         // 56
    "centimeters-of-water",                 // 57
    "inches-of-water",                      // 58
    "millimeters-of-mercury",               // 59
    "centimeters-of-mercury",               // 60
    "inches-of-mercury",                    // 61
    "degrees-celsius",                      // 62
    "kelvin",                               // 63
    "degrees-fahrenheit",                   // 64
    "degree-days-celsius",                  // 65
    "degree-days-fahrenheit",               // 66
    "years",                                // 67
    "months",                               // 68
    "weeks",                                // 69
    "days",                                 // 70
    "hours",                                // 71
    "minutes",                              // 72
    "seconds",                              // 73
    "meters-per-second",                    // 74
    "kilometers-per-hour",                  // 75
    "feet-per-second",                      // 76
    "feet-per-minute",                      // 77
    "miles-per-hour",                       // 78
    "cubic-feet",                           // 79
    "cubic-meters",                         // 80
    "imperial-gallons",                     // 81
    "liters",                               // 82
    "us-gallons",                           // 83
    "cubic-feet-per-minute",                // 84
    "cubic-meters-per-second",              // 85
    "imperial-gallons-per-minute",          // 86
    "liters-per-second",                    // 87
    "liters-per-minute",                    // 88
    "us-gallons-per-minute",                // 89
    "degrees-angular",                      // 90
    "degrees-celsius-per-hour",             // 91
    "degrees-celsius-per-minute",           // 92
    "degrees-fahrenheit-per-hour",          // 93
    "degrees-fahrenheit-per-minute",        // 94
    "no-units",                             // 95
    "parts-per-million",                    // 96
    "parts-per-billion",                    // 97
    "percent",                              // 98
    "percent-per-second",                   // 99
    "per-minute",                           // 100
    "per-second",                           // 101
    "psi-per-degree-fahrenheit",            // 102
    "radians",                              // 103
    "revolutions-per-minute",               // 104
});
// The size of 105 is also the point where unitsName switches to the keyed table of higher units.
static_assert(unitsData.size() == 105);

// Named units past the end of unitsData, kept keyed because the numbers skip; 119 and 127 to 134
// are absent. unitsName(118) yields centimeters, while unitsName(119) misses both tables and
// yields units-119.
constexpr std::array higherUnitsData = std::to_array<NamedNumber>({
    {118, "centimeters"},
    {120, "delta-degrees-fahrenheit"},
    {121, "delta-degrees-kelvin"},
    {122, "kilohms"},
    {123, "megohms"},
    {124, "millivolts"},
    {125, "kilojoules-per-kilogram"},
    {126, "megajoules"},
    {135, "cubic-meters-per-hour"},
    {136, "liters-per-hour"},
});
static_assert(higherUnitsData.size() == 10);

// Compact symbols for a subset of unit numbers, drawn from both unit tables. unitSymbol returns
// the symbol when the number has a row here and otherwise falls back to the full unit name. For
// example, unit 1 has no row and prints as square-feet, 120 has none and prints as
// delta-degrees-fahrenheit, while 121 prints as ΔK. Rows are laid out seven per line except the
// two lines that end early.
constexpr std::array unitSymbolsData = std::to_array<NamedNumber>({
    {2, "mA"},    {3, "A"},     {4, "Ω"},      {5, "V"},     {6, "kV"},    {8, "VA"},   {9, "kVA"},
    {16, "J"},    {17, "kJ"},   {18, "Wh"},    {19, "kWh"},  {27, "Hz"},   {29, "%RH"}, {30, "mm"},
    {31, "m"},    {35, "W/m²"}, {36, "lm"},    {37, "lx"},   {39, "kg"},   {47, "W"},   {48, "kW"},
    {49, "MW"},   {53, "Pa"},   {54, "kPa"},   {55, "bar"},  {62, "°C"},   {63, "K"},   {64, "°F"},
    {71, "h"},    {72, "min"},  {73, "s"},     {74, "m/s"},  {75, "km/h"}, {80, "m³"},  {82, "l"},
    {85, "m³/s"}, {87, "l/s"},  {88, "l/min"}, {90, "°"},    {95, ""},  // no-units
    {96, "ppm"},  {97, "ppb"},  {98, "%"},     {104, "rpm"}, {121, "ΔK"},  {122, "kΩ"}, {123, "MΩ"},
    {124, "mV"},  {126, "MJ"},  {135, "m³/h"}, {136, "l/h"},
});
// The count is 51: six full lines of seven, one line of five ending at no-units, and a last line
// of four.
static_assert(unitSymbolsData.size() == 51);

// Indexed by event state number; eventStateName turns anything at 6 or above into event-state-N,
// so 6 gives event-state-6.
constexpr std::array eventStatesData = std::to_array<std::string_view>({
    "normal",
    "fault",
    "offnormal",
    "high-limit",
    "low-limit",
    "life-safety-alarm",
});
static_assert(eventStatesData.size() == 6);

// Indexed by reliability number, so every slot up to the last named one needs an entry to keep
// later positions aligned. Slot 11 is filled so that 12 lines up with communication-failure, and
// 13 falls past the end and prints as reliability-13.
constexpr std::array reliabilitiesData = std::to_array<std::string_view>({
    "no-fault-detected",
    "no-sensor",
    "over-range",
    "under-range",
    "open-loop",
    "shorted-loop",
    "no-output",
    "unreliable-other",
    "process-error",
    "multi-state-fault",
    "configuration-error",
    "reliability-11",  // unnamed in the standard; reads like the fallback
    "communication-failure",
});
// Changing this count shifts where the reliability-N fallback starts.
static_assert(reliabilitiesData.size() == 13);

// Indexed by status value 0 to 5; systemStatusName prints system-status-N for anything beyond
// that, so 6 gives system-status-6.
constexpr std::array systemStatusesData = std::to_array<std::string_view>({
    "operational",
    "operational-read-only",
    "download-required",
    "download-in-progress",
    "non-operational",
    "backup-in-progress",
});
static_assert(systemStatusesData.size() == 6);

// Position is the encoded value, so segmented-both is 0 and no-segmentation is 3; reordering would
// swap meanings without any build error, since the count would not change. Values past 3 print as
// segmentation-N.
constexpr std::array segmentationsData = std::to_array<std::string_view>({
    "segmented-both",
    "segmented-transmit",
    "segmented-receive",
    "no-segmentation",
});
static_assert(segmentationsData.size() == 4);

// Indexed by error class number; 8 and above print as error-class-N.
constexpr std::array errorClassesData = std::to_array<std::string_view>({
    "device",
    "object",
    "property",
    "resources",
    "security",
    "services",
    "vt",
    "communication",
});
static_assert(errorClassesData.size() == 8);

// Keyed because the code numbers have many gaps; a missing code such as 1 prints as error-code-1,
// and the rows must stay unique for the map builder.
constexpr std::array errorCodesData = std::to_array<NamedNumber>({
    {0, "other"},
    {2, "configuration-in-progress"},
    {3, "device-busy"},
    {7, "inconsistent-parameters"},
    {9, "invalid-data-type"},
    {13, "invalid-parameter-data-type"},
    {16, "missing-required-parameter"},
    {20, "no-space-to-write-property"},
    {22, "property-is-not-a-list"},
    {25, "operational-problem"},
    {26, "password-failure"},
    {27, "read-access-denied"},
    {29, "service-request-denied"},
    {30, "timeout"},
    {31, "unknown-object"},
    {32, "unknown-property"},
    {36, "unsupported-object-type"},
    {37, "value-out-of-range"},
    {40, "write-access-denied"},
    {41, "character-set-not-supported"},
    {42, "invalid-array-index"},
    {43, "cov-subscription-failed"},
    {44, "not-cov-property"},
    {45, "optional-functionality-not-supported"},
    {46, "invalid-configuration-data"},
    {47, "datatype-not-supported"},
    {48, "duplicate-name"},
    {49, "duplicate-object-id"},
    {50, "property-is-not-an-array"},
});
static_assert(errorCodesData.size() == 29);

// Indexed by reason value. Reasons arrive as a uint8_t, so only values 10 to 255 can hit the
// reject-reason-N fallback.
constexpr std::array rejectReasonsData = std::to_array<std::string_view>({
    "other",
    "buffer-overflow",
    "inconsistent-parameters",
    "invalid-parameter-data-type",
    "invalid-tag",
    "missing-required-parameter",
    "parameter-out-of-range",
    "too-many-arguments",
    "undefined-enumeration",
    "unrecognized-service",
});
static_assert(rejectReasonsData.size() == 10);

// Indexed by reason value; 5 and above print as abort-reason-N, so 5 gives abort-reason-5.
constexpr std::array abortReasonsData = std::to_array<std::string_view>({
    "other",
    "buffer-overflow",
    "invalid-apdu-in-this-state",
    "preempted-by-higher-priority-task",
    "segmentation-not-supported",
});
static_assert(abortReasonsData.size() == 5);

// Indexed by notify type; 3 and above print as notify-type-N.
constexpr std::array notifyTypesData = std::to_array<std::string_view>({
    "alarm",
    "event",
    "ack-notification",
});
static_assert(notifyTypesData.size() == 3);

// Exactly four names, exposed through a span with a fixed extent of 4. Changing the count breaks
// that span conversion at compile time, as well as failing the assert below. Callers receive the
// names in this order, so reordering changes which name each position gets.
constexpr std::array statusFlagsData = std::to_array<std::string_view>({
    "in-alarm",
    "fault",
    "overridden",
    "out-of-service",
});
static_assert(statusFlagsData.size() == 4);

// Keyed because service numbers skip; 3, 4 and 13, among others, are absent. confirmedServiceName
// takes a uint8_t, so only rows numbered 0 to 255 can ever be reached, and a missing one such as
// 13 prints as service-13.
constexpr std::array confirmedServicesData = std::to_array<NamedNumber>({
    {0, "AcknowledgeAlarm"},
    {1, "ConfirmedCOVNotification"},
    {2, "ConfirmedEventNotification"},
    {5, "SubscribeCOV"},
    {6, "AtomicReadFile"},
    {7, "AtomicWriteFile"},
    {8, "AddListElement"},
    {9, "RemoveListElement"},
    {10, "CreateObject"},
    {11, "DeleteObject"},
    {12, "ReadProperty"},
    {14, "ReadPropertyMultiple"},
    {15, "WriteProperty"},
    {16, "WritePropertyMultiple"},
    {17, "DeviceCommunicationControl"},
    {20, "ReinitializeDevice"},
    {26, "ReadRange"},
    {28, "SubscribeCOVProperty"},
    {29, "GetEventInformation"},
});
static_assert(confirmedServicesData.size() == 19);

// The numbers run 0 to 9 without gaps but are still stored keyed, like the confirmed table; a
// number past 9 prints as unconfirmed-service-N.
constexpr std::array unconfirmedServicesData = std::to_array<NamedNumber>({
    {0, "I-Am"},
    {1, "I-Have"},
    {2, "UnconfirmedCOVNotification"},
    {3, "UnconfirmedEventNotification"},
    {4, "UnconfirmedPrivateTransfer"},
    {5, "UnconfirmedTextMessage"},
    {6, "TimeSynchronization"},
    {7, "Who-Has"},
    {8, "Who-Is"},
    {9, "UTCTimeSynchronization"},
});
static_assert(unconfirmedServicesData.size() == 10);

}  // namespace

// Each accessor returns a span over a namespace-scope array of views onto string literals, so the
// spans and the names inside them stay valid for the whole program and no data is copied.
std::span<const std::string_view> objectTypes() {
    return objectTypesData;
}
std::span<const NamedNumber> abbreviations() {
    return abbreviationsData;
}
std::span<const NamedNumber> properties() {
    return propertiesData;
}
std::span<const std::string_view> units() {
    return unitsData;
}
std::span<const NamedNumber> higherUnits() {
    return higherUnitsData;
}
std::span<const NamedNumber> unitSymbols() {
    return unitSymbolsData;
}
std::span<const std::string_view> eventStates() {
    return eventStatesData;
}
std::span<const std::string_view> reliabilities() {
    return reliabilitiesData;
}
std::span<const std::string_view> systemStatuses() {
    return systemStatusesData;
}
std::span<const std::string_view> segmentations() {
    return segmentationsData;
}
std::span<const std::string_view> errorClasses() {
    return errorClassesData;
}
std::span<const NamedNumber> errorCodes() {
    return errorCodesData;
}
std::span<const std::string_view> rejectReasons() {
    return rejectReasonsData;
}
std::span<const std::string_view> abortReasons() {
    return abortReasonsData;
}
std::span<const std::string_view> notifyTypes() {
    return notifyTypesData;
}
// The fixed extent carries the flag count into the caller's type, so code that indexes 0 to 3
// needs no size check.
std::span<const std::string_view, 4> statusFlags() {
    return statusFlagsData;
}
std::span<const NamedNumber> confirmedServices() {
    return confirmedServicesData;
}
std::span<const NamedNumber> unconfirmedServices() {
    return unconfirmedServicesData;
}

}  // namespace delver::BACnetNameTables
