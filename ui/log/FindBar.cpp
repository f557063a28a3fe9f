// The log's find bar: incremental search with next, previous and close.
#include "ui/log/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolButton>

#include "localization/L10nHelp.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// The bar keeps a reference to the edit it searches, so the edit must outlive it; the bar starts
// hidden.
FindBar::FindBar(QPlainTextEdit& text, QWidget* parent) : QWidget(parent), text_(text) {
    setObjectName("findBar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    auto* symbol = new QLabel(this);
    const int size = fontMetrics().height();
    symbol->setPixmap(icon(IconName::magnifier).pixmap(size, size));
    row->addWidget(symbol);
    field_ = new QLineEdit(this);
    field_->setObjectName("findField");
    field_->setClearButtonEnabled(true);
    field_->installEventFilter(this);
    row->addWidget(field_, 1);
    // Shown only when a search finds nothing, even after wrapping around.
    notFound_ = new QLabel(QStringLiteral("0"), this);
    notFound_->setObjectName("findNotFound");
    makePlain(*notFound_);
    notFound_->hide();
    row->addWidget(notFound_);
    auto* previous = new QToolButton(this);
    previous->setObjectName("findPrevious");
    previous->setArrowType(Qt::UpArrow);
    previous->setAutoRaise(true);
    row->addWidget(previous);
    auto* next = new QToolButton(this);
    next->setObjectName("findNext");
    next->setArrowType(Qt::DownArrow);
    next->setAutoRaise(true);
    row->addWidget(next);
    auto* closer = new QToolButton(this);
    closer->setObjectName("findClose");
    closer->setIcon(icon(IconName::xmark));
    closer->setAutoRaise(true);
    row->addWidget(closer);

    connect(field_, &QLineEdit::textChanged, this, [this] {
        // Incremental: from the start of the current match, so a longer word stays on it.
        search(text_.textCursor().selectionStart(), {});
    });
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(closer, &QToolButton::clicked, this, &FindBar::close);
    hide();
}

void FindBar::open() {
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old term lets new typing replace it.
    field_->selectAll();
}

void FindBar::close() {
    hide();
    // Drops the match's highlight; the edit's cursor keeps the last match.
    text_.setExtraSelections({});
    text_.setFocus(Qt::OtherFocusReason);
}

void FindBar::findNext() {
    // Starting at the match's end steps past it, so the same match is not found again.
    search(text_.textCursor().selectionEnd(), {});
}

void FindBar::findPrevious() {
    // A backward search from the match's start finds the one before it.
    search(text_.textCursor().selectionStart(), QTextDocument::FindBackward);
}

void FindBar::search(int from, QTextDocument::FindFlags flags) {
    const QString wanted = field_->text();
    QTextDocument& document = *text_.document();
    // An empty term hides the note and the highlight and leaves found_ false.
    if (wanted.isEmpty()) {
        found_ = false;
        notFound_->hide();
        text_.setExtraSelections({});
        return;
    }
    // Without FindCaseSensitively in the flags the match ignores case.
    QTextCursor match = document.find(wanted, from, flags);
    if (match.isNull()) {
        // Wrap around once, from the other end.
        const int restart =
            flags.testFlag(QTextDocument::FindBackward) ? document.characterCount() - 1 : 0;
        match = document.find(wanted, restart, flags);
    }
    found_ = !match.isNull();
    notFound_->setVisible(!found_);
    if (found_) {
        highlight(match);
    } else {
        text_.setExtraSelections({});
    }
}

void FindBar::highlight(const QTextCursor& match) {
    // Moving the edit's cursor onto the match makes the next search start from it.
    text_.setTextCursor(match);
    text_.ensureCursorVisible();
    QTextEdit::ExtraSelection emphasis;
    emphasis.cursor = match;
    emphasis.format.setBackground(Theme::withOpacity(Theme::theme(), 0.45));
    text_.setExtraSelections({emphasis});
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter step to the next match, with Shift to the previous one; the key is
        // consumed so the field does nothing more with it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers().testFlag(Qt::ShiftModifier)) {
                findPrevious();
            } else {
                findNext();
            }
            return true;
        }
        // Escape closes the bar and is consumed, so nothing further handles it.
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace delver::ui
