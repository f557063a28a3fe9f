// Appending styled lines to the log document, trimming it at a line break, clearing, recolouring.
#include "app/OutputBuffer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <vector>

#include "app/SingleLineText.h"

namespace delver {

// The document is a Qt child of the buffer, so it lives exactly as long as the buffer; the colours
// start from the application's current appearance.
OutputBuffer::OutputBuffer(QObject* parent)
    : QObject(parent),
      storage_(new QTextDocument(this)),
      style_(LogStyle::applicationAppearance()) {
    // With undo off, the lines that trim and clear remove are not kept in an undo history, and
    // edit blocks group changes without building one.
    storage_->setUndoRedoEnabled(false);
    storage_->setDefaultFont(style_.font());
}

OutputBuffer::~OutputBuffer() = default;

qsizetype OutputBuffer::length() const {
    // The document counts one paragraph separator more than the lines' text and line feeds.
    return storage_->characterCount() - 1;
}

void OutputBuffer::append(const LogLine& segments) {
    QTextCursor cursor(storage_);
    cursor.movePosition(QTextCursor::End);
    // The trim runs inside this edit block, so the document reports the new line and the removal
    // of old lines as one change.
    cursor.beginEditBlock();
    for (const LogSegment& segment : segments) {
        if (!segment.text.empty()) {
            cursor.insertText(singleLineText(segment.text), style_.attributes(segment.kind));
        }
    }
    // Inserting "\n" starts a new block, so each logged line is one block and the document always
    // ends with an empty block; trim cuts at these block boundaries.
    cursor.insertText(QStringLiteral("\n"), style_.lineEndAttributes());
    trim();
    cursor.endEditBlock();
    if (autoscroll_ && textView_) {
        emit scrollToEndRequested();
    }
}

void OutputBuffer::trim() {
    const qsizetype total = length();
    // Example: with 2,000,100 characters the limit is passed, so start is 500,100; if the block
    // holding 500,100 begins at 500,050 with length 80 (its separator included), the cut is
    // 500,130 and 1,499,970 characters remain.
    if (total <= maxCharacters) {
        return;
    }
    const qsizetype start = total - trimTarget;
    // The first line feed at or after `start` ends the block that holds `start`; without one,
    // exactly `start` characters go.
    const QTextBlock block = storage_->findBlock(static_cast<int>(start));
    qsizetype cut = start;
    // The block holding start is the trailing empty block when no line feed follows start; then
    // the cut stays at start.
    if (block.isValid() && block.next().isValid()) {
        cut = block.position() + block.length();
    }
    // A new cursor sits at position 0, so the selection runs from 0 to cut.
    QTextCursor cursor(storage_);
    cursor.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void OutputBuffer::clear() {
    QTextCursor cursor(storage_);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

QString OutputBuffer::plainText() const {
    // Raw text keeps the blocks' paragraph separators, which this turns into the "\n" each
    // appended line ended with.
    QString text = storage_->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void OutputBuffer::setAppearance(LogAppearance appearance) {
    if (appearance == style_.appearance()) {
        return;
    }
    style_ = LogStyle(appearance);
    // Collected first: recolouring can merge neighbouring fragments under an iterator.
    struct Run {
        int position;
        int length;
        LogSegment::Kind kind;
    };
    std::vector<Run> runs;
    for (QTextBlock block = storage_->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment without a stored kind is recoloured as kind 0.
            const QVariant kind = fragment.charFormat().property(LogStyle::kindProperty);
            runs.push_back({fragment.position(), fragment.length(),
                            static_cast<LogSegment::Kind>(kind.isValid() ? kind.toInt() : 0)});
        }
    }
    QTextCursor cursor(storage_);
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.position);
        cursor.setPosition(run.position + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat colour;
        colour.setForeground(style_.colour(run.kind));
        // Merging only the foreground keeps each fragment's font and its stored kind, so a later
        // switch can recolour it again.
        cursor.mergeCharFormat(colour);
    }
    cursor.endEditBlock();
}

}  // namespace delver
