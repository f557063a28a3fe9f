// The communication log pane: the model's log document, read-only, with a find bar.
#include "ui/log/LogView.h"

#include <QEvent>
#include <QKeySequence>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CommunicationLog.h"
#include "localization/L10nFooter.h"
#include "localization/Shortcuts.h"
#include "ui/log/FindBar.h"
#include "ui/widgets/FocusRing.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

LogView::LogView(CommunicationLog& buffer, QWidget* parent) : QWidget(parent), buffer_(buffer) {
    setObjectName("logView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QTextDocument* document = buffer_.storage();
    // A plain-text view lays out line by line; the document is the buffer's, so it is switched
    // to that layout once and kept so.
    if (qobject_cast<QPlainTextDocumentLayout*>(document->documentLayout()) == nullptr) {
        // The layout is parented to the document, so it lives as long as the buffer's document,
        // not the view.
        document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    }
    text_ = new QPlainTextEdit(this);
    text_->setObjectName("logText");
    // Because the document is shared, setDocumentMargin further down changes the buffer's document
    // itself, not a view-only copy.
    text_->setDocument(document);
    text_->setReadOnly(true);
    // The text is read-only yet still selectable by mouse and keyboard, so the find bar's
    // selection shows and the user can copy text.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // With undo off, appends to the log build no undo history.
    text_->setUndoRedoEnabled(false);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setFont(buffer_.font());
    text_->document()->setDocumentMargin(6);
    text_->setAccessibleName(QString::fromStdString(L10n::Footer::communicationLog()));
    showFocusRing(*text_);
    // No background of its own: the backdrop behind the pane shows through.
    text_->viewport()->setAutoFillBackground(false);
    QPalette clear = text_->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    text_->setPalette(clear);

    findBar_ = new FindBar(*text_, this);
    // The find bar sits above the text, and the text's stretch of 1 gives it all the remaining
    // height.
    layout->addWidget(findBar_);
    layout->addWidget(text_, 1);

    auto* find = new QShortcut(
        QKeySequence(QString::fromLatin1(Shortcuts::findInLog.data(),
                                         static_cast<qsizetype>(Shortcuts::findInLog.size()))),
        this);
    // The shortcut fires only while the focus is in the pane or one of its children.
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, findBar_, &FindBar::open);

    // The buffer learns of this text view. The queued scroll below checks that it is still the
    // registered one.
    buffer_.setTextView(text_);
    connect(&buffer_, &CommunicationLog::scrollToEndRequested, this, &LogView::scheduleScroll);
    followAppearance();
    // At start the view jumps to the end only when autoscroll is on; otherwise it stays at the
    // top.
    if (buffer_.autoscroll()) {
        scheduleScroll();
    }
}

// When the log fits without scrolling, the maximum is 0 and the value is 0, so the view counts as
// at the end.
bool LogView::isAtEnd() const {
    const QScrollBar& bar = *text_->verticalScrollBar();
    return bar.value() == bar.maximum();
}

void LogView::scheduleScroll() {
    // Appends of one event-loop turn are laid out and scrolled once.
    if (scrollQueued_) {
        return;
    }
    scrollQueued_ = true;
    // A zero-delay timer runs after the current event-loop turn, so every append queued in that
    // turn is already in the document when the maximum is read. The flag is cleared first, so a
    // later request can queue another scroll.
    QTimer::singleShot(0, this, [this] {
        scrollQueued_ = false;
        // If the buffer has since registered a different text view, this one does not move.
        if (buffer_.textView() != text_) {
            return;
        }
        QScrollBar& bar = *text_->verticalScrollBar();
        bar.setValue(bar.maximum());
    });
}

// The palette's lightness picks dark or light, and the buffer is told only when its appearance
// differs.
void LogView::followAppearance() {
    const LogAppearance wanted =
        Theme::isDark(palette()) ? LogAppearance::dark : LogAppearance::light;
    if (buffer_.appearance() != wanted) {
        buffer_.setAppearance(wanted);
    }
}

// The base handler runs first. Only a palette change, such as a light/dark switch, re-checks the
// log's appearance.
void LogView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        followAppearance();
    }
}

}  // namespace delver::ui
