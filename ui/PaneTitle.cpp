// The heading of a pane: a symbol and a title on one line, spanning the pane.
#include "ui/PaneTitle.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/Icons.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

PaneTitle::PaneTitle(const QString& text, IconName symbol, QWidget* parent) : QWidget(parent) {
    setObjectName("paneTitle");
    setFont(textFont(TextStyle::callout, false, QFont::Medium));
    auto* row = new QHBoxLayout(this);
    // The same inner padding as the heading's other spacing: 10 at the sides, 6 above and below.
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    const QColor secondary = Theme::secondaryText(palette());
    symbol_ = new QLabel(this);
    const int side = fontMetrics().height();
    // The symbol is drawn once, as a pixmap of the line height in the secondary colour.
    symbol_->setPixmap(icon(symbol, secondary).pixmap(side, side));
    row->addWidget(symbol_);
    text_ = new QLabel(text, this);
    text_->setObjectName("paneTitleText");
    // The title is shown as plain text, never as markup.
    makePlain(*text_);
    QPalette colours = text_->palette();
    colours.setColor(QPalette::WindowText, secondary);
    text_->setPalette(colours);
    row->addWidget(text_, 1);
    // The heading takes the pane's full width and only its hinted height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Only the text changes; the symbol stays as made.
void PaneTitle::setText(const QString& text) {
    text_->setText(text);
}

QString PaneTitle::text() const {
    return text_->text();
}

}  // namespace delver::ui
