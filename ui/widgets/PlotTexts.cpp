// The number texts of the plotter: measured values and averages.
#include "ui/widgets/PlotTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace delver::ui {

namespace {

// Texts for values a device may report that are not numbers at all.
QString nonFiniteText(double value, const QLocale& locale) {
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    return value < 0 ? locale.negativeSign() + QStringLiteral("∞") : QStringLiteral("∞");
}

// `value` rounded to 6 significant digits, written out in full: the digits of the scientific
// form moved around the decimal point, so no exponent ever shows.
QString sixSignificantDigits(double value, const QLocale& locale) {
    // "d.ddddde±x" in the C locale, whatever the user's locale.
    const QString scientific = QString::number(std::fabs(value), 'e', 5);
    const qsizetype exponentAt = scientific.indexOf('e');
    QString digits = scientific.left(exponentAt);
    digits.remove('.');
    const int exponent = scientific.mid(exponentAt + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0')) {
        digits.chop(1);
    }
    QString integerPart;
    QString fraction;
    if (exponent >= 0) {
        const int integerDigits = exponent + 1;
        if (digits.size() <= integerDigits) {
            integerPart = digits + QString(integerDigits - digits.size(), '0');
        } else {
            integerPart = digits.left(integerDigits);
            fraction = digits.mid(integerDigits);
        }
    } else {
        integerPart = QStringLiteral("0");
        fraction = QString(-exponent - 1, '0') + digits;
    }
    QString text = integerPart;
    if (!fraction.isEmpty()) {
        text += locale.decimalPoint() + fraction;
    }
    if (std::signbit(value) && text != QStringLiteral("0")) {
        text.prepend(locale.negativeSign());
    }
    return text;
}

}  // namespace

QString formatPlotValue(double value, const QLocale& locale) {
    // Halves away from zero; the constant is the largest double below 0.5, so 0.49999999999999994
    // itself does not round up.
    const double rounded = std::trunc(value + std::copysign(0.49999999999999994, value));
    if (value == rounded && std::fabs(value) < 1e15) {
        return QString::number(static_cast<std::int64_t>(value));
    }
    if (!std::isfinite(value)) {
        return nonFiniteText(value, locale);
    }
    return sixSignificantDigits(value, locale);
}

QString formatStatistic(double value, int decimals, const QLocale& locale) {
    if (!std::isfinite(value)) {
        return nonFiniteText(value, locale);
    }
    const int fractionDigits = std::min(std::clamp(decimals, 0, 4) + 1, 4);
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = plain.toString(value, 'f', fractionDigits);
    return text;
}

}  // namespace delver::ui
