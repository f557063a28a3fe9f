// Escaping the characters that would break a log line, after the frame descriptions' own form.
#include "app/SingleLineText.h"

#include <algorithm>

namespace delver {

namespace {

// Every byte in 0x20 to 0x7E means no controls and no multi-byte UTF-8, so the caller can convert
// byte for byte as Latin-1; an empty text passes too.
bool isPrintableASCII(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x7F;
    });
}

QString escapeOf(char16_t unit) {
    QString digits = QString::number(static_cast<unsigned>(unit), 16).toUpper();
    if (digits.size() < 2) {
        digits.prepend(QLatin1Char('0'));
    }
    return QStringLiteral("\\u{") + digits + QLatin1Char('}');
}

}  // namespace

bool breaksLogLine(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029 ||
           unit == 0xFDD0 || unit == 0xFDD1;
}

QString singleLineText(std::string_view utf8) {
    if (isPrintableASCII(utf8)) {
        return QString::fromLatin1(utf8.data(), static_cast<qsizetype>(utf8.size()));
    }
    // The text is decoded before the scan because the escaped ranges are UTF-16 code units, not
    // bytes; a text with no breaking unit is returned as decoded.
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const auto breaking = std::find_if(text.cbegin(), text.cend(),
                                       [](QChar c) { return breaksLogLine(c.unicode()); });
    if (breaking == text.cend()) {
        return text;
    }
    QString escaped;
    // Each escape is at most eight units in place of one, so the extra room covers a couple of
    // escapes before the string has to grow.
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        if (breaksLogLine(c.unicode())) {
            escaped += escapeOf(c.unicode());
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace delver
