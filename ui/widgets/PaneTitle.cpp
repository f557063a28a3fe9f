// The heading of a pane: a symbol and a title on one line, spanning the pane.
#include "ui/widgets/PaneTitle.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/widgets/Icons.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// The font is set before the symbol is made, so fontMetrics().height() sizes the symbol to one
// line of the callout text, and the title label inherits the same font.
PaneTitle::PaneTitle(const QString& text, IconName symbol, QWidget* parent) : QWidget(parent) {
    setObjectName("paneTitle");
    setFont(textFont(TextStyle::callout, false, QFont::Medium));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    symbol_ = new SymbolLabel(symbol, fontMetrics().height(), this);
    row->addWidget(symbol_);
    text_ = new QLabel(text, this);
    text_->setObjectName("paneTitleText");
    makePlain(*text_);
    makeSecondary(*text_);
    // Stretch factor 1 gives the title all spare width, which keeps the symbol pinned to the
    // leading edge however wide the pane is.
    row->addWidget(text_, 1);
    // A fixed vertical policy keeps the heading at its hinted height while it spans the pane's
    // full width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PaneTitle::setText(const QString& text) {
    text_->setText(text);
}

QString PaneTitle::text() const {
    return text_->text();
}

}  // namespace delver::ui
