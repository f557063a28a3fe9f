// The communication log: a styled text document of single lines, bounded in length.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextDocument>

#include "app/LogStyle.h"
#include "app/ModelTypes.h"

namespace delver {

// The communication log's text. Each `append` adds one line (its segments coloured by kind,
// then a line feed); when the text grows beyond `maxCharacters` the oldest whole lines are cut
// so that at most `trimTarget` characters remain. The log view shows `storage()` directly and
// registers itself with `setTextView`; while `autoscroll` is on, every append asks it to scroll
// to the end through `scrollToEndRequested`.
//
// Lengths count UTF-16 code units, as the document does. Whatever a segment holds, a line stays
// one line: characters that would break it (controls, line and paragraph separators, the
// document's frame markers) are shown as "\u{..}" escapes and broken UTF-8 as U+FFFD.
//
// Threads and lifetime: main thread only; under a plain QCoreApplication it keeps the light
// colours and Qt's default fonts. The document is owned by the buffer, created with it and never
// replaced; the text view is held weakly and never kept alive.
class OutputBuffer : public QObject {
    Q_OBJECT

  public:
    static constexpr qsizetype maxCharacters = 2'000'000;
    static constexpr qsizetype trimTarget = 1'500'000;

    explicit OutputBuffer(QObject* parent = nullptr);
    ~OutputBuffer() override;

    // The whole log; undo is off. Only the buffer writes it.
    QTextDocument* storage() const { return storage_; }

    // Appends one line and trims, as one edit of the document.
    void append(const LogLine& segments);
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
    // After an append while `autoscroll` is on and a text view is registered.
    void scrollToEndRequested();

  private:
    void trim();

    QTextDocument* storage_;
    LogStyle style_;
    bool autoscroll_ = true;
    QPointer<QObject> textView_;
};

}  // namespace delver
