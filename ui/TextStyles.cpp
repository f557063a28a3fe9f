// Fonts by text style, sized relative to the application font, texts made safe for labels and
// tooltips, and text colours that follow the palette.
#include "ui/TextStyles.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>

#include <QMessageBox>
#include "ui/Theme.h"

namespace delver::ui {

namespace {

// Sizes on the desktop scale whose body is 13 points.
constexpr double bodyPoints = 13.0;

// Derives a widget's text colour from the palette it inherits whenever that palette changes.
class TextColourFollower : public QObject {
  public:
    TextColourFollower(QWidget& widget, std::function<QColor(const QPalette&)> colour)
        : QObject(&widget), widget_(widget), colour_(std::move(colour)) {
        setObjectName(QStringLiteral("textColourFollower"));
        widget.installEventFilter(this);
    }

    void setColour(std::function<QColor(const QPalette&)> colour) { colour_ = std::move(colour); }

    void apply() {
        // The parent's palette is the one the theme sets; the widget's own carries the colour
        // set here.
        const QPalette base = widget_.parentWidget() != nullptr ? widget_.parentWidget()->palette()
                                                                : QApplication::palette();
        const QColor wanted = colour_(base);
        // Only a real change is written, so the change this causes ends here.
        if (widget_.palette().color(QPalette::WindowText) != wanted) {
            QPalette palette = widget_.palette();
            palette.setColor(QPalette::WindowText, wanted);
            widget_.setPalette(palette);
        }
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
            apply();
        }
        return false;
    }

  private:
    QWidget& widget_;
    std::function<QColor(const QPalette&)> colour_;
};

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

void followTextColour(QWidget& widget, std::function<QColor(const QPalette&)> colour) {
    auto* follower = widget.findChild<TextColourFollower*>(QStringLiteral("textColourFollower"),
                                                           Qt::FindDirectChildrenOnly);
    if (follower == nullptr) {
        follower = new TextColourFollower(widget, std::move(colour));
    } else {
        follower->setColour(std::move(colour));
    }
    follower->apply();
}

void followSecondaryText(QWidget& widget) {
    followTextColour(widget, Theme::secondaryText);
}

}  // namespace delver::ui
