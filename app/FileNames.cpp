// Proposed file names: the log's dated name and CSV names cleaned of separators and tricks.
#include "app/FileNames.h"

#include <QDateTime>
#include <QString>
#include <algorithm>

namespace delver {

namespace {

// Line and paragraph separators and every character that changes the direction of the text
// around it: shown in a file dialog, they could make the extension look like another one.
bool isInvisibleControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || c == 0x2028 || c == 0x2029 ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The file dialog asks "… already exists" with the name in a text it reads as rich text when it
// looks like markup: without angle brackets no name can.
bool isMarkup(char32_t c) {
    return c == '<' || c == '>';
}

// Qt's own save panel reads a name holding a quote as a quoted list of names and takes the
// first: `AHU "North" wing` would be saved as "North".
bool isQuote(char32_t c) {
    return c == '"';
}

bool isReplaced(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '/' || c == ':' || c == '\\' ||
           isQuote(c) || isMarkup(c) || isInvisibleControl(c);
}

// At the start of a name: a dot hides the file (or names "." or ".."), a tilde is read by the
// panel as a home folder ("~user").
bool isReplacedFirst(char32_t c) {
    return c == '.' || c == '~';
}

// Cuts UTF-8 `text` to at most `limit` bytes without splitting a character.
void cutAtCharacter(std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return;
    }
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.resize(end);
}

}  // namespace

std::string logFileName(std::chrono::system_clock::time_point moment) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(moment.time_since_epoch());
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds.count(), Qt::LocalTime);
    // A format string is read with the C locale: ASCII digits whatever the user's locale.
    std::string name = "bacnet-delver-log-" +
                       local.toString(QStringLiteral("yyyy-MM-dd'T'HHmmss")).toStdString() + ".txt";
    std::erase(name, ':');
    return name;
}

std::string csvFileName(std::string_view name) {
    // fromUtf8 turns broken sequences into U+FFFD.
    const QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QString cleaned;
    cleaned.reserve(text.size());
    bool leading = true;
    for (char32_t c : text.toUcs4()) {
        if (leading && isReplacedFirst(c)) {
            cleaned += QLatin1Char('-');
            continue;
        }
        leading = false;
        if (isReplaced(c)) {
            cleaned += QLatin1Char('-');
        } else {
            cleaned += QString::fromUcs4(&c, 1);
        }
    }
    std::string base = cleaned.toStdString();
    static constexpr std::string_view extension = ".csv";
    cutAtCharacter(base, maxFileNameBytes - extension.size());
    return base + std::string(extension);
}

}  // namespace delver
