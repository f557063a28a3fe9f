// Fonts by text style, sized relative to the application font, texts made safe for labels and
// tooltips, and text colours that follow the palette.
#include "ui/widgets/TextStyles.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>

#include <QMessageBox>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QToolTip>
#include <algorithm>

#include "protocol/OneLineText.h"
#include "ui/widgets/Theme.h"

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
        // A label over a table's rows draws with the table's text role, not the window's:
        // both carry the colour.
        const QPalette::ColorRole drawn = widget_.foregroundRole();
        // Only a real change is written, so the change this causes ends here.
        if (widget_.palette().color(QPalette::WindowText) != wanted ||
            widget_.palette().color(drawn) != wanted) {
            QPalette palette = widget_.palette();
            palette.setColor(QPalette::WindowText, wanted);
            palette.setColor(drawn, wanted);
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

namespace {

// A tooltip wraps only above about 60 characters of its font, and never wider than most of the
// screen.
int tooltipWidth(const QFontMetrics& metrics) {
    int width = metrics.averageCharWidth() * 60;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->availableGeometry().width() * 3 / 4);
    }
    return std::max(width, metrics.averageCharWidth() * 10);
}

// Text without blanks (a long octet string, a path) wraps like words do: a zero-width break
// chance after every few characters of a run too long for a line.
QString breakable(const QString& text) {
    constexpr int runWithoutBreak = 24;
    constexpr int breakEvery = 8;
    QString result;
    result.reserve(text.size() + text.size() / breakEvery);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    int run = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; end = graphemes.toNextBoundary()) {
        const QStringView grapheme = QStringView(text).sliced(start, end - start);
        if (grapheme.front().isSpace()) {
            run = 0;
        } else if (++run > runWithoutBreak && run % breakEvery == 1) {
            result += QChar(0x200B);
        }
        result += grapheme;
        start = end;
    }
    return result;
}

}  // namespace

QString plainTooltip(const QString& text) {
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetrics metrics(QToolTip::font());
    const int width = tooltipWidth(metrics);
    // Rich text, so the tooltip can wrap at a width of ours; the escape keeps the text itself
    // from being markup.
    QString escaped = breakable(text).toHtmlEscaped();
    escaped.replace('\n', QStringLiteral("<br>"));
    int widest = 0;
    for (const QString& line : text.split('\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    if (widest <= width) {
        // One line each, as wide as the text: left alone, Qt would fold a long line into a
        // narrow box of three.
        return QStringLiteral("<p style=\"white-space:pre\">") + escaped + QStringLiteral("</p>");
    }
    return QStringLiteral(
               "<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
               "style=\"white-space:pre-wrap\">")
               .arg(width) +
           escaped + QStringLiteral("</td></tr></table>");
}

QString plainTooltip(const std::string& text) {
    return plainTooltip(QString::fromStdString(text));
}

QString shownText(const std::string& text, std::size_t maxCharacters) {
    const bool printableASCII = std::all_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
    });
    if (printableASCII && text.size() <= maxCharacters) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    }
    return QString::fromStdString(OneLineText::shortened(text, maxCharacters));
}

QString shownSentence(const std::string& text, std::size_t maxCharacters) {
    return QString::fromStdString(OneLineText::bidiEscaped(OneLineText::cut(text, maxCharacters)));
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
