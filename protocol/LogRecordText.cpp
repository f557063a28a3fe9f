/*
 * Turns a log record's datum into display text, choosing how by the datum's kind. Reals and bit
 * strings go through ValueFormatter, and error class and code go through BACnetNames.
 */
#include "protocol/BACnetNames.h"
#include "protocol/LogRecord.h"
#include "protocol/ValueFormatter.h"

namespace delver {

namespace {

std::string realText(float value) {
    return ValueFormatter::text(BACnetValue::real(value));
}

// Joins the names of the set status bits with ", " in bit order, reading only bits that both the
// status and the name list have. With bits 1 and 2 set it gives "buffer-purged, log-interrupted",
// and with no bit set it gives "log-enabled".
std::string logStatusText(const BitString& status) {
    std::string text;
    const auto names = LogRecord::logStatusNames();
    for (std::size_t bit = 0; bit < names.size() && bit < status.bits.size(); ++bit) {
        if (status.bits[bit]) {
            if (!text.empty()) {
                text += ", ";
            }
            text += names[bit];
        }
    }
    return text.empty() ? "log-enabled" : text;
}

}  // namespace

std::string LogRecord::valueText() const {
    switch (datum.kind()) {
        case Datum::Kind::logStatus:
            return logStatusText(datum.as<Datum::LogStatus>()->bits);
        case Datum::Kind::boolean:
            return *datum.as<bool>() ? "true" : "false";
        case Datum::Kind::real:
            return realText(*datum.as<float>());
        case Datum::Kind::enumerated:
            return std::to_string(datum.as<Datum::Enumerated>()->value);
        case Datum::Kind::unsignedInteger:
            return std::to_string(datum.as<Datum::Unsigned>()->value);
        case Datum::Kind::signedInteger:
            return std::to_string(datum.as<Datum::Signed>()->value);
        case Datum::Kind::bitString:
            return ValueFormatter::text(BACnetValue::bitString(*datum.as<BitString>()));
        case Datum::Kind::failure: {
            const auto* failure = datum.as<Datum::Failure>();
            return BACnetNames::errorClassName(failure->errorClass) + ", " +
                   BACnetNames::errorCodeName(failure->errorCode);
        }
        case Datum::Kind::timeChange:
            // A time change shows its seconds with the same real formatting as a real datum,
            // wrapped in a label and a unit.
            return "time-change " + realText(datum.as<Datum::TimeChange>()->seconds) + " s";
        case Datum::Kind::null:
            return "null";
        case Datum::Kind::other:
            break;
    }
    // Kind other, and any kind the switch does not return for, ends as a lone ellipsis.
    return "\u2026";
}

}  // namespace delver
