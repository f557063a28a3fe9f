// Fonts by text style, sized relative to the application font, and texts made safe for labels
// and tooltips.
#include "ui/TextStyles.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>

namespace delver::ui {

namespace {

// Sizes on the desktop scale whose body is 13 points.
constexpr double bodyPoints = 13.0;

double pointsOf(TextStyle style) {
    switch (style) {
        case TextStyle::body:
            return 13.0;
        case TextStyle::callout:
            return 12.0;
        case TextStyle::caption:
            return 10.0;
        case TextStyle::caption2:
            return 10.0;
        case TextStyle::headline:
            return 13.0;
        case TextStyle::title3:
            return 15.0;
    }
    return bodyPoints;
}

}  // namespace

QFont scaledFont(double points, QFont::Weight weight) {
    QFont font = QApplication::font();
    const double base = font.pointSizeF() > 0 ? font.pointSizeF() : 10.0;
    font.setPointSizeF(base * points / bodyPoints);
    font.setWeight(weight);
    return font;
}

QFont textFont(TextStyle style, bool monospaced, QFont::Weight weight) {
    const QFont::Weight chosen =
        style == TextStyle::headline && weight == QFont::Normal ? QFont::DemiBold : weight;
    QFont font = scaledFont(pointsOf(style), chosen);
    if (monospaced) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(font.pointSizeF());
        fixed.setWeight(chosen);
        return fixed;
    }
    return font;
}

QString plainTooltip(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    // Rich text lets the tooltip wrap; the escape keeps the text itself from being markup.
    QString escaped = text.toHtmlEscaped();
    escaped.replace('\n', QStringLiteral("<br>"));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + escaped + QStringLiteral("</p>");
}

QString plainTooltip(const std::string& text) {
    return plainTooltip(QString::fromStdString(text));
}

void makePlain(QLabel& label) {
    label.setTextFormat(Qt::PlainText);
    label.setTextInteractionFlags(Qt::NoTextInteraction);
}

void makePlain(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->setTextFormat(Qt::PlainText);
        label->setOpenExternalLinks(false);
    }
}

}  // namespace delver::ui
