// The centred hint of an empty pane or table: a large symbol over a short text.
#include "ui/widgets/PaneHint.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/Icons.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

PaneHint::PaneHint(IconName symbol, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName("paneHint");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    // The symbol's size is the line height of a 26-point light font on the desktop scale.
    symbol_ = new SymbolLabel(symbol, QFontMetrics(scaledFont(26, QFont::Light)).height(), this);
    column->addWidget(symbol_, 0, Qt::AlignHCenter);
    text_ = new QLabel(this);
    text_->setObjectName("paneHintText");
    makePlain(*text_);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignCenter);
    text_->setMaximumWidth(260);
    makeSecondary(*text_);
    column->addWidget(text_, 0, Qt::AlignHCenter);
    // placeCentred does nothing until keepCentred has been called, so the constructor leaves
    // placement to the caller.
    setHint(symbol, text);
}

void PaneHint::setHint(IconName symbol, const QString& text) {
    symbol_->setSymbol(symbol);
    text_->setText(text);
    placeCentred();
}

QString PaneHint::text() const {
    return text_->text();
}

void PaneHint::keepCentred() {
    // Repeated calls return early, so the filter is installed once. Without a parent there is
    // nothing to centre in.
    if (centred_ || parentWidget() == nullptr) {
        return;
    }
    centred_ = true;
    parentWidget()->installEventFilter(this);
    placeCentred();
}

void PaneHint::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Recentres on each show as well as on the parent's resizes.
    placeCentred();
}

bool PaneHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        placeCentred();
    }
    // Returns the base result, so the parent still gets its resize events.
    return QWidget::eventFilter(watched, event);
}

void PaneHint::placeCentred() {
    if (!centred_ || parentWidget() == nullptr) {
        return;
    }
    const QSize size = sizeHint();
    const QRect area = parentWidget()->rect();
    // For a 400×300 parent and a 200×100 hint, the centre is (199,149), so the hint is placed at
    // (99,99).
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

}  // namespace delver::ui
