// Tooltips as Qt shows them: one line while short, wrapped at a sensible width when long (a long
// run without blanks too), and the text always shown as it is.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QToolTip>

#include "tests/ui/support/UiTestSupport.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {
namespace {

// The label Qt shows for `tip` over `widget`, or null.
QLabel* shownTip(const QString& tip, QWidget& widget) {
    QToolTip::showText(widget.mapToGlobal(QPoint(4, 4)), tip, &widget);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("qtooltip_label") && top->isVisible()) {
            return qobject_cast<QLabel*>(top);
        }
    }
    return nullptr;
}

QString shownText(const QLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    // A table's cell stands on a line of its own in the plain text.
    return document.toPlainText().remove(QChar(0x200B)).trimmed();
}

TEST(TooltipTest, ShortTipsKeepOneLineLongOnesWrapAtASensibleWidth) {
    QWidget widget;
    widget.resize(200, 100);
    widget.show();
    const QFontMetrics metrics(QToolTip::font());
    const int line = metrics.lineSpacing();
    const int limit = metrics.averageCharWidth() * 60;
    struct Case {
        const char* name;
        QString text;
        bool wraps;
    };
    const std::vector<Case> cases{
        {"short", QStringLiteral("Refresh"), false},
        {"one sentence", QStringLiteral("Open the UDP port and look for devices (Ctrl+R)"), false},
        {"paragraph",
         QStringLiteral("Send Who-Is straight to this address: for a device on another subnet, or "
                        "a BACnet router that passes the question on. Write another port as "
                        "192.168.1.20:47809."),
         true},
        {"octet string without blanks", QString(300, QLatin1Char('A')), true},
        {"markup", QStringLiteral("<b>Boiler</b> &amp; <a href=\"x:y\">plant</a>"), false},
    };
    for (const Case& c : cases) {
        QLabel* label = shownTip(plainTooltip(c.text), widget);
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(shownText(*label).toStdString(), c.text.toStdString()) << c.name;
        const int screen = label->screen()->availableGeometry().width();
        EXPECT_LT(label->width(), screen) << c.name;
        if (c.wraps) {
            // Wrapped, yet not folded into a narrow box: about as wide as the limit.
            EXPECT_GT(label->height(), 2 * line) << c.name;
            EXPECT_GE(label->width(), std::min(limit, screen * 3 / 4) * 9 / 10) << c.name;
            EXPECT_LE(label->width(), std::min(limit, screen * 3 / 4) + 4 * line) << c.name;
        } else {
            EXPECT_LT(label->height(), 2 * line) << c.name;
            EXPECT_GE(label->width(), metrics.horizontalAdvance(c.text) * 9 / 10) << c.name;
        }
        QToolTip::hideText();
    }
}

}  // namespace
}  // namespace delver::ui
