// The communication log: a styled text document of single lines, bounded in length.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <vector>

#include "app/LogStyle.h"
#include "app/ModelTypes.h"

namespace delver {

// The communication log's text. Each `append` adds one line (its segments coloured by kind,
// then a line feed); when the text grows beyond `maxCharacters` the oldest whole lines are cut
// so that at most `trimTarget` characters remain. The log view shows `storage()` directly and
// registers itself with `setTextView`; while `autoscroll` is on, every write of new lines into
// the document asks it to scroll to the end through `scrollToEndRequested`.
//
// The lines of one event-loop turn (a burst of datagrams) go into the document together, as one
// edit, once the turn's other posted work is done; while lines keep coming, at most once per
// display frame (`writeInterval`): the view lays out and redraws once per frame, not once per
// line. The line that passes `maxCharacters` goes in with its trim as one edit in a write of its
// own; the lines after it follow in the next turn. Whoever reads the log through this object
// (`storage`, `length`, `plainText`) sees every line appended so far; the text and the trims are
// exactly those of appending and trimming line by line.
//
// Lengths count UTF-16 code units, as the document does. Whatever a segment holds, a line stays
// one line: characters that would break it (controls, line and paragraph separators, the
// document's frame markers) are shown as "\u{..}" escapes and broken UTF-8 as U+FFFD.
//
// Threads and lifetime: main thread only; under a plain QCoreApplication it keeps the light
// colours and Qt's default fonts. The document is owned by the log, created with it and never
// replaced; the text view is held weakly and never kept alive.
class CommunicationLog : public QObject {
    Q_OBJECT

  public:
    static constexpr qsizetype maxCharacters = 2'000'000;
    static constexpr qsizetype trimTarget = 1'500'000;
    // The shortest time between two writes of pending lines into the document: a display frame.
    static constexpr int writeInterval = 16;
    // At most this many lines go into the document in one turn (a few milliseconds); a turn
    // that trims writes only the line that passes the limit. Reading the log writes every
    // pending line at once, with its trims.
    static constexpr std::size_t linesPerWrite = 500;

    explicit CommunicationLog(QObject* parent = nullptr);
    ~CommunicationLog() override;

    // The whole log, every line appended so far written; undo is off. Only the log writes it.
    QTextDocument* storage() const;

    // Appends one line; it reaches the document with the rest of this turn's lines.
    void append(const LogLine& segments);
    // Writes the lines appended but not yet in the document now, with their trims, as one edit.
    void flush() const;
    // Empties the log.
    void clear();

    // Characters in the log, every line's line feed included.
    qsizetype length() const;
    bool isEmpty() const { return length() == 0; }
    // The log as plain text, each line ended by "\n" (what a saved log holds).
    QString plainText() const;

    bool autoscroll() const { return autoscroll_; }
    void setAutoscroll(bool on) { autoscroll_ = on; }

    // The view that shows `storage()`, or null. Registering replaces any earlier view.
    void setTextView(QObject* view) { textView_ = view; }
    QObject* textView() const { return textView_.data(); }

    // The body font: the system's fixed-pitch font at 12 points.
    const QFont& font() const { return style_.font(); }
    // The colour and font of a kind of segment in the current appearance.
    QTextCharFormat attributes(LogSegment::Kind kind) const { return style_.attributes(kind); }
    LogAppearance appearance() const { return style_.appearance(); }
    // Switches between the light and dark colours and recolours every line already logged.
    void setAppearance(LogAppearance appearance);

  signals:
    // After new lines went into the document while `autoscroll` is on and a text view is
    // registered.
    void scrollToEndRequested();

  private:
    // A stretch of pending text in one kind's attributes.
    struct PendingRun {
        qsizetype length;
        LogSegment::Kind kind;
    };
    // Where a pending line ends, in `text` and in `runs`.
    struct LineEnd {
        qsizetype text;
        std::size_t runs;
    };
    // Lines appended in this turn, not yet in the document.
    struct Pending {
        QString text;
        std::vector<PendingRun> runs;
        std::vector<LineEnd> lines;
    };

    // Writes at most `limit` pending lines, with their trims, as one edit; queues the rest. A
    // limited write stops before the line that passes the limit, or after it and its trim.
    void writePending(std::size_t limit);
    void writeSome();
    void keepUnwritten(Pending batch, std::size_t written);
    void insert(QTextCursor& cursor, const Pending& batch, std::size_t fromLine,
                std::size_t toLine) const;
    void trim();

    QTextDocument* storage_;
    LogStyle style_;
    bool autoscroll_ = true;
    QPointer<QObject> textView_;
    Pending pending_;
    // A write of the pending lines is queued (at the end of the turn or by `writeTimer_`).
    bool writeQueued_ = false;
    QTimer* writeTimer_;
    QElapsedTimer lastWrite_;
};

}  // namespace delver
