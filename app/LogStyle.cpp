// The log's colours by kind for both looks, and its two fixed-pitch fonts.
#include "app/LogStyle.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace delver {

namespace {

// The platform's semantic colours: label text, its secondary and tertiary shades (translucent
// text colour) and the system blue, orange, red and teal, each in its light and dark variant.
struct KindColours {
    QColor light;
    QColor dark;
};

KindColours coloursOf(LogSegment::Kind kind) {
    switch (kind) {
        case LogSegment::Kind::text:
        case LogSegment::Kind::response:
            return {QColor(0, 0, 0, 217), QColor(255, 255, 255, 217)};
        case LogSegment::Kind::timestamp:
            return {QColor(0, 0, 0, 128), QColor(255, 255, 255, 140)};
        case LogSegment::Kind::meta:
            return {QColor(0, 0, 0, 66), QColor(255, 255, 255, 64)};
        case LogSegment::Kind::request:
            return {QColor(0, 122, 255), QColor(10, 132, 255)};
        case LogSegment::Kind::warning:
            return {QColor(255, 149, 0), QColor(255, 159, 10)};
        case LogSegment::Kind::error:
            return {QColor(255, 59, 48), QColor(255, 69, 58)};
        case LogSegment::Kind::system:
            return {QColor(48, 176, 199), QColor(64, 200, 224)};
    }
    return {QColor(0, 0, 0, 217), QColor(255, 255, 255, 217)};
}

QFont fixedFont(int pointSize, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSize(pointSize);
    font.setWeight(weight);
    return font;
}

}  // namespace

LogStyle::LogStyle(LogAppearance appearance)
    : appearance_(appearance),
      font_(fixedFont(12, QFont::Normal)),
      systemFont_(fixedFont(11, QFont::Medium)) {
    for (std::size_t index = 0; index < kindCount; ++index) {
        const auto kind = static_cast<LogSegment::Kind>(index);
        QTextCharFormat& format = formats_[index];
        format.setForeground(colour(kind));
        format.setFont(kind == LogSegment::Kind::system ? systemFont_ : font_,
                       QTextCharFormat::FontPropertiesAll);
        format.setProperty(kindProperty, static_cast<int>(kind));
    }
}

LogAppearance LogStyle::applicationAppearance() {
    // Without a GUI application (the model run headless) there is no palette to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return LogAppearance::light;
    }
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() < 128 ? LogAppearance::dark : LogAppearance::light;
}

QColor LogStyle::colour(LogSegment::Kind kind) const {
    const KindColours colours = coloursOf(kind);
    return appearance_ == LogAppearance::dark ? colours.dark : colours.light;
}

const QTextCharFormat& LogStyle::attributes(LogSegment::Kind kind) const {
    const auto index = static_cast<std::size_t>(kind);
    return formats_[index < kindCount ? index : 0];
}

}  // namespace delver
