// Appending styled lines to the log document, trimming it at a line break, clearing, recolouring.
#include "app/CommunicationLog.h"

#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "app/SingleLineText.h"

namespace delver {

CommunicationLog::CommunicationLog(QObject* parent)
    : QObject(parent),
      storage_(new QTextDocument(this)),
      style_(LogStyle::applicationAppearance()) {
    storage_->setUndoRedoEnabled(false);
    writeTimer_ = new QTimer(this);
    writeTimer_->setSingleShot(true);
    writeTimer_->setTimerType(Qt::PreciseTimer);
    connect(writeTimer_, &QTimer::timeout, this, &CommunicationLog::writeSome);
    storage_->setDefaultFont(style_.font());
}

CommunicationLog::~CommunicationLog() = default;

QTextDocument* CommunicationLog::storage() const {
    flush();
    return storage_;
}

qsizetype CommunicationLog::length() const {
    flush();
    // The document counts one paragraph separator more than the lines' text and line feeds.
    return storage_->characterCount() - 1;
}

void CommunicationLog::append(const LogLine& segments) {
    // Neighbouring segments of one kind within the line go in as one run.
    const std::size_t lineStart = pending_.lines.empty() ? 0 : pending_.lines.back().runs;
    const auto add = [this, lineStart](const QString& text, LogSegment::Kind kind) {
        pending_.text += text;
        if (pending_.runs.size() > lineStart && pending_.runs.back().kind == kind) {
            pending_.runs.back().length += text.size();
        } else {
            pending_.runs.push_back({text.size(), kind});
        }
    };
    for (const LogSegment& segment : segments) {
        if (!segment.text.empty()) {
            add(singleLineText(segment.text), segment.kind);
        }
    }
    // The line feed takes the text kind's attributes: the body font and the text colour.
    add(QStringLiteral("\n"), LogSegment::Kind::text);
    pending_.lines.push_back({pending_.text.size(), pending_.runs.size()});
    if (pending_.text.size() > maxCharacters) {
        // A turn that never ends (no event loop) still keeps the log's bound.
        flush();
    } else if (pending_.lines.size() >= 2 * linesPerWrite) {
        // Lines come faster than the turns write them: the writer pays as it goes, so no later
        // turn has to take a long backlog at once.
        writePending(linesPerWrite);
    } else if (!writeQueued_) {
        writeQueued_ = true;
        const qint64 since = lastWrite_.isValid() ? lastWrite_.elapsed() : writeInterval;
        if (since >= writeInterval) {
            QMetaObject::invokeMethod(this, &CommunicationLog::writeSome, Qt::QueuedConnection);
        } else {
            writeTimer_->start(static_cast<int>(writeInterval - since));
        }
    }
}

void CommunicationLog::flush() const {
    // The document is where the lines go; writing the pending ones changes no line of the log.
    const_cast<CommunicationLog*>(this)->writePending(std::numeric_limits<std::size_t>::max());
}

void CommunicationLog::writeSome() {
    writePending(linesPerWrite);
}

void CommunicationLog::writePending(std::size_t limit) {
    writeQueued_ = false;
    writeTimer_->stop();
    if (pending_.lines.empty()) {
        return;
    }
    lastWrite_.start();
    // Taken out first: whoever the document's signals reach may read the log again.
    Pending batch = std::exchange(pending_, Pending{});
    std::size_t count = std::min(limit, batch.lines.size());
    QTextCursor cursor(storage_);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // Trimmed exactly where appending line by line would trim: after the line that passes the
    // limit, whatever follows it in the same turn. A paced write gives that line and its trim a
    // pass of their own: cutting a full log costs milliseconds, and the view relays out the whole
    // span of a change, so a trim in the middle of other lines makes the longest pass longer.
    const bool paced = limit < std::numeric_limits<std::size_t>::max();
    qsizetype total = storage_->characterCount() - 1;
    qsizetype lineStart = 0;
    std::size_t from = 0;
    for (std::size_t line = 0; line < count; ++line) {
        total += batch.lines[line].text - lineStart;
        lineStart = batch.lines[line].text;
        if (total <= maxCharacters) {
            continue;
        }
        if (paced && line > 0) {
            count = line;
            break;
        }
        insert(cursor, batch, from, line + 1);
        from = line + 1;
        trim();
        if (paced) {
            count = 1;
            break;
        }
        total = storage_->characterCount() - 1;
    }
    insert(cursor, batch, from, count);
    cursor.endEditBlock();
    if (count < batch.lines.size()) {
        // The rest goes in the next turn, before any line appended since.
        keepUnwritten(std::move(batch), count);
        writeQueued_ = true;
        QMetaObject::invokeMethod(this, &CommunicationLog::writeSome, Qt::QueuedConnection);
    }
    if (autoscroll_ && textView_) {
        emit scrollToEndRequested();
    }
}

void CommunicationLog::keepUnwritten(Pending batch, std::size_t written) {
    const qsizetype textDone = batch.lines[written - 1].text;
    const std::size_t runsDone = batch.lines[written - 1].runs;
    Pending rest;
    rest.text = batch.text.mid(textDone) + pending_.text;
    rest.runs.assign(batch.runs.begin() + static_cast<std::ptrdiff_t>(runsDone), batch.runs.end());
    rest.runs.insert(rest.runs.end(), pending_.runs.begin(), pending_.runs.end());
    for (std::size_t line = written; line < batch.lines.size(); ++line) {
        rest.lines.push_back(
            {batch.lines[line].text - textDone, batch.lines[line].runs - runsDone});
    }
    const qsizetype restText = batch.text.size() - textDone;
    const std::size_t restRuns = batch.runs.size() - runsDone;
    for (const LineEnd& end : pending_.lines) {
        rest.lines.push_back({end.text + restText, end.runs + restRuns});
    }
    pending_ = std::move(rest);
}

void CommunicationLog::insert(QTextCursor& cursor, const Pending& batch, std::size_t fromLine,
                              std::size_t toLine) const {
    if (fromLine >= toLine) {
        return;
    }
    qsizetype offset = fromLine == 0 ? 0 : batch.lines[fromLine - 1].text;
    const std::size_t firstRun = fromLine == 0 ? 0 : batch.lines[fromLine - 1].runs;
    const std::size_t endRun = batch.lines[toLine - 1].runs;
    for (std::size_t run = firstRun; run < endRun; ++run) {
        const PendingRun& piece = batch.runs[run];
        cursor.insertText(batch.text.mid(offset, piece.length), style_.attributes(piece.kind));
        offset += piece.length;
    }
}

void CommunicationLog::trim() {
    const qsizetype total = storage_->characterCount() - 1;
    if (total <= maxCharacters) {
        return;
    }
    const qsizetype start = total - trimTarget;
    // The first line feed at or after `start` ends the block that holds `start`; without one,
    // exactly `start` characters go.
    const QTextBlock block = storage_->findBlock(static_cast<int>(start));
    qsizetype cut = start;
    if (block.isValid() && block.next().isValid()) {
        cut = block.position() + block.length();
    }
    QTextCursor cursor(storage_);
    cursor.setPosition(static_cast<int>(cut), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void CommunicationLog::clear() {
    pending_ = Pending{};
    QTextCursor cursor(storage_);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

QString CommunicationLog::plainText() const {
    flush();
    QString text = storage_->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void CommunicationLog::setAppearance(LogAppearance appearance) {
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
        cursor.mergeCharFormat(colour);
    }
    cursor.endEditBlock();
}

}  // namespace delver
