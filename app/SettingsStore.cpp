// Typed reading and writing of the user's settings over QSettings.
#include "app/SettingsStore.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <charconv>
#include <cmath>
#include <limits>

namespace delver {
namespace {

// Converts with the view's explicit size, so the key needs no terminating null.
QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Digits with an optional leading sign, nothing else, within 64 bits.
std::optional<std::int64_t> wholeNumberFromText(const QString& text) {
    std::string digits = text.toStdString();
    std::string_view rest = digits;
    // `std::from_chars` takes a leading '-' but not a '+', so a '+' is stripped here. "+42" gives
    // 42, while "+-5" is refused, because after stripping the rest would parse as -5.
    if (!rest.empty() && rest.front() == '+') {
        rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == '-') {
            return std::nullopt;
        }
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    // The whole text must parse. "12a" and " 12" are refused, since `from_chars` skips no
    // whitespace, and a number beyond 64 bits fails with an out-of-range error.
    if (error != std::errc() || end != rest.data() + rest.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> wholeNumberFromDouble(double value) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // Accepts only finite whole values in [-2^63, 2^63): 3.0 gives 3, while 3.5, NaN and 1e19 give
    // none.
    if (!std::isfinite(value) || value != std::trunc(value) || value < -limit || value >= limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

// Signed types and the small unsigned ones always fit in 64 bits. A missing key (an invalid
// variant), a Bool or any other type gives none.
std::optional<std::int64_t> wholeNumberOf(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::UShort:
        case QMetaType::UInt:
            return value.toLongLong();
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            qulonglong unsignedValue = value.toULongLong();
            // For example, 2^63 stored as an unsigned 64-bit value gives none rather than wrapping
            // to a negative number.
            if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) {
                return std::nullopt;
            }
            return static_cast<std::int64_t>(unsignedValue);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return wholeNumberFromDouble(value.toDouble());
        case QMetaType::QString:
            return wholeNumberFromText(value.toString());
        default:
            return std::nullopt;
    }
}

}  // namespace

// A `QSettings` built without arguments uses the application's organization and application names.
// Copies of this store share the one `QSettings` through the shared pointer.
SettingsStore::SettingsStore() : settings_(std::make_shared<QSettings>()) {}

SettingsStore::SettingsStore(const QString& iniFilePath)
    : settings_(std::make_shared<QSettings>(iniFilePath, QSettings::IniFormat)) {}

bool SettingsStore::contains(std::string_view key) const {
    return settings_->contains(keyText(key));
}

// Only a value held as a string is returned; a missing key or a value of any other type gives
// none.
std::optional<std::string> SettingsStore::text(std::string_view key) const {
    QVariant value = settings_->value(keyText(key));
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::string SettingsStore::textOr(std::string_view key, std::string fallback) const {
    return text(key).value_or(std::move(fallback));
}

std::optional<std::int64_t> SettingsStore::wholeNumber(std::string_view key) const {
    return wholeNumberOf(settings_->value(keyText(key)));
}

std::int64_t SettingsStore::integerOr(std::string_view key, std::int64_t fallback) const {
    return wholeNumber(key).value_or(fallback);
}

// Lenient reading, with false for a missing key. "true" or "yes" in any case after trimming, a
// nonzero whole-number text, a nonzero non-NaN double and any other nonzero whole number are true.
// For example, " YES " is true, while "on" and "0" are false.
bool SettingsStore::storeBoolean(std::string_view key) const {
    QVariant value = settings_->value(keyText(key));
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Double:
        case QMetaType::Float: {
            double number = value.toDouble();
            return !std::isnan(number) && number != 0.0;
        }
        case QMetaType::QString: {
            QString trimmed = value.toString().trimmed();
            if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0 ||
                trimmed.compare(u"yes", Qt::CaseInsensitive) == 0) {
                return true;
            }
            std::optional<std::int64_t> number = wholeNumberFromText(trimmed);
            return number.has_value() && *number != 0;
        }
        default: {
            std::optional<std::int64_t> number = wholeNumberOf(value);
            return number.has_value() && *number != 0;
        }
    }
}

// Anything else, such as "TRUE" or "1", gives none, so `strictBooleanOr` returns its fallback.
std::optional<bool> SettingsStore::strictBoolean(std::string_view key) const {
    QVariant value = settings_->value(keyText(key));
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    if (value.typeId() == QMetaType::QString) {
        // The exact texts QSettings writes for a boolean.
        QString text = value.toString();
        if (text == u"true") {
            return true;
        }
        if (text == u"false") {
            return false;
        }
    }
    return std::nullopt;
}

bool SettingsStore::strictBooleanOr(std::string_view key, bool fallback) const {
    return strictBoolean(key).value_or(fallback);
}

void SettingsStore::setText(std::string_view key, std::string_view value) {
    settings_->setValue(keyText(key),
                        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

// Stored as a 64-bit integer, which `wholeNumberOf` reads back through its LongLong case.
void SettingsStore::setInteger(std::string_view key, std::int64_t value) {
    settings_->setValue(keyText(key), QVariant::fromValue(static_cast<qlonglong>(value)));
}

void SettingsStore::setBoolean(std::string_view key, bool value) {
    settings_->setValue(keyText(key), value);
}

void SettingsStore::remove(std::string_view key) {
    settings_->remove(keyText(key));
}

// Writes unsaved changes to storage and reloads values changed elsewhere in the meantime.
void SettingsStore::sync() {
    settings_->sync();
}

}  // namespace delver
