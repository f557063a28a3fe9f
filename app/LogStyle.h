// The colour and font of each kind of communication-log segment, for a light or a dark look.
#pragma once

#include <QColor>
#include <QFont>
#include <QTextCharFormat>
#include <array>

#include "app/ModelTypes.h"

namespace delver {

// Whether the log is drawn on a light or a dark background; the colours of the kinds follow it
// the way the platform's semantic colours do.
enum class LogAppearance : std::uint8_t { light, dark };

// The look of the log's text: the body font, the heavier small font of system lines and the
// colour of each kind. Under a plain QCoreApplication the fonts are Qt's defaults.
class LogStyle {
  public:
    // The property of a character format that holds its segment kind, so a later change of
    // appearance can recolour text that is already in the log.
    static constexpr int kindProperty = QTextFormat::UserProperty + 1;

    explicit LogStyle(LogAppearance appearance);

    // Light unless the application's palette has a dark window background; light without a GUI
    // application.
    static LogAppearance applicationAppearance();

    LogAppearance appearance() const { return appearance_; }
    // The system's fixed-pitch font at 12 points, regular weight.
    const QFont& font() const { return font_; }
    // The same family at 11 points, medium weight: system lines.
    const QFont& systemFont() const { return systemFont_; }

    QColor colour(LogSegment::Kind kind) const;
    // Foreground colour and font of a kind, with the kind itself recorded in `kindProperty`.
    // Nothing else is set.
    const QTextCharFormat& attributes(LogSegment::Kind kind) const;

    static constexpr std::size_t kindCount = 8;

  private:
    LogAppearance appearance_;
    QFont font_;
    QFont systemFont_;
    std::array<QTextCharFormat, kindCount> formats_;
};

}  // namespace delver
