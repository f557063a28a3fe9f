// Inline Markdown (bold, italic, code spans, escapes) parsed into styled runs and rendered for
// labels and text documents.
#include "ui/widgets/InlineMarkdown.h"

#include <QFontDatabase>
#include <QTextCharFormat>
#include <QTextCursor>

namespace delver::ui {

namespace {

// The style passed down the recursion. Code is not part of it, because a code span's content is
// added as it stands and never parsed further.
struct Style {
    bool bold = false;
    bool italic = false;
};

// Only ASCII punctuation or symbols can be escaped. "\a" stays a backslash followed by a.
bool isAsciiPunctuation(QChar c) {
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

class Parser {
  public:
    // Appends to the caller's vector, which must outlive the parser.
    explicit Parser(std::vector<MarkdownRun>& runs) : runs_(runs) {}

    // Parses text[from, to) in `style`.
    void parse(const QString& text, qsizetype from, qsizetype to, Style style) {
        qsizetype i = from;
        while (i < to) {
            const QChar c = text[i];
            // "\*" adds a plain "*" and skips both characters. A backslash at the very end, or
            // before a letter, is added as plain text.
            if (c == '\\' && i + 1 < to && isAsciiPunctuation(text[i + 1])) {
                add(QString(text[i + 1]), style, false);
                i += 2;
                continue;
            }
            if (c == '`') {
                // The span closes only at a run of exactly the same length. For "``a`b``", ticks
                // is 2, the single tick at index 3 is passed over and the run at 5 closes, so the
                // code text is "a`b" and i becomes 7.
                const qsizetype ticks = runLength(text, i, to, '`');
                const qsizetype close = findTickRun(text, i + ticks, to, ticks);
                if (close >= 0) {
                    add(text.mid(i + ticks, close - i - ticks), style, true);
                    i = close + ticks;
                } else {
                    // With no closing run, the opening ticks are plain text and parsing goes on
                    // after them.
                    add(text.mid(i, ticks), style, false);
                    i += ticks;
                }
                continue;
            }
            if (c == '*' || c == '_') {
                const qsizetype length = runLength(text, i, to, c);
                if (const qsizetype used = tryEmphasis(text, i, to, c, length, style); used > 0) {
                    i += used;
                    continue;
                }
                // An unmatched run is added whole, so "***" is not retried one character at a
                // time.
                add(text.mid(i, length), style, false);
                i += length;
                continue;
            }
            add(QString(c), style, false);
            ++i;
        }
    }

  private:
    static qsizetype runLength(const QString& text, qsizetype at, qsizetype to, QChar c) {
        qsizetype end = at;
        while (end < to && text[end] == c) {
            ++end;
        }
        return end - at;
    }

    // The start of the next run of exactly `ticks` backticks, or -1.
    static qsizetype findTickRun(const QString& text, qsizetype from, qsizetype to,
                                 qsizetype ticks) {
        // Whole runs are skipped at once, so a longer run never matches through its first ticks.
        qsizetype i = from;
        while (i < to) {
            if (text[i] == '`') {
                const qsizetype length = runLength(text, i, to, '`');
                if (length == ticks) {
                    return i;
                }
                i += length;
            } else {
                ++i;
            }
        }
        return -1;
    }

    // Whether a closing marker of `width` characters stands at `at`: the same character, not
    // part of a longer run on either side where that matters, and no blank before it.
    static bool closesAt(const QString& text, qsizetype at, qsizetype to, QChar c,
                         qsizetype width) {
        // text[at - 1] is always in range because a closer is sought only after the content's
        // first character.
        if (at + width > to || text[at - 1].isSpace()) {
            return false;
        }
        for (qsizetype k = 0; k < width; ++k) {
            if (text[at + k] != c) {
                return false;
            }
        }
        // A single marker must not be the start of a double one.
        return width == 2 || at + 1 >= to || text[at + 1] != c;
    }

    // Tries strong (two markers) then emphasis (one); returns the characters consumed, or 0.
    qsizetype tryEmphasis(const QString& text, qsizetype at, qsizetype to, QChar c,
                          qsizetype length, Style style) {
        // Strong is tried first. For "**a**", width 2 finds the closer at index 3, the content "a"
        // becomes bold, and 5 characters are consumed.
        for (const qsizetype width : {qsizetype{2}, qsizetype{1}}) {
            if (length < width) {
                continue;
            }
            const qsizetype contentStart = at + width;
            // A marker followed by a blank or by the end opens nothing, so "* a*" stays as typed.
            if (contentStart >= to || text[contentStart].isSpace()) {
                continue;
            }
            // "_" inside a word (snake_case) is no marker.
            if (c == '_' && at > 0 && text[at - 1].isLetterOrNumber()) {
                return 0;
            }
            for (qsizetype close = contentStart + 1; close < to; ++close) {
                if (text[close] == '`') {
                    // Markers inside a code span do not close.
                    const qsizetype ticks = runLength(text, close, to, '`');
                    const qsizetype end = findTickRun(text, close + ticks, to, ticks);
                    // Jumps to the last tick of the closed span, or past the opening ticks if the
                    // span never closes. The loop's ++close then moves on from there.
                    close = end >= 0 ? end + ticks - 1 : close + ticks - 1;
                    continue;
                }
                if (text[close] == '\\') {
                    // Skips the escaped character so it cannot close.
                    ++close;
                    continue;
                }
                if (closesAt(text, close, to, c, width)) {
                    // Stops the second star of a double from closing a single. In "*a**b*", index
                    // 3 is passed over and index 5 closes, giving italic "a**b".
                    if (width == 1 && close > contentStart && text[close - 1] == c) {
                        continue;
                    }
                    Style inner = style;
                    (width == 2 ? inner.bold : inner.italic) = true;
                    // Nesting comes from recursion: the content is parsed again with the added
                    // style.
                    parse(text, contentStart, close, inner);
                    // The count covers the opening marker, the content and the closing marker.
                    return close + width - at;
                }
            }
        }
        return 0;
    }

    // Empty pieces are dropped. A piece in the same style as the last run is appended to it, so
    // "a" then "b" make one run "ab".
    void add(const QString& piece, Style style, bool code) {
        if (piece.isEmpty()) {
            return;
        }
        if (!runs_.empty()) {
            MarkdownRun& last = runs_.back();
            if (last.bold == style.bold && last.italic == style.italic && last.code == code) {
                last.text += piece;
                return;
            }
        }
        runs_.push_back(MarkdownRun{piece, style.bold, style.italic, code});
    }

    std::vector<MarkdownRun>& runs_;
};

}  // namespace

std::vector<MarkdownRun> parseInlineMarkdown(const QString& text) {
    std::vector<MarkdownRun> runs;
    Parser(runs).parse(text, 0, text.size(), Style{});
    return runs;
}

QString inlineMarkdownHtml(const QString& text) {
    // pre-wrap keeps runs of blanks that HTML would otherwise collapse.
    QString html = QStringLiteral("<span style=\"white-space:pre-wrap\">");
    for (const MarkdownRun& run : parseInlineMarkdown(text)) {
        // Escaping comes before any tags are added, so text such as "<b>" shows literally.
        QString piece = run.text.toHtmlEscaped();
        piece.replace('\n', QStringLiteral("<br>"));
        if (run.code) {
            // Code is wrapped innermost, then italic, then bold.
            piece = QStringLiteral("<code>") + piece + QStringLiteral("</code>");
        }
        if (run.italic) {
            piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
        }
        if (run.bold) {
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        }
        html += piece;
    }
    return html + QStringLiteral("</span>");
}

void insertInlineMarkdown(QTextCursor& cursor, const QString& text) {
    // Each run starts from the cursor's format, so one run's style never carries over into the
    // next.
    const QTextCharFormat base = cursor.charFormat();
    for (const MarkdownRun& run : parseInlineMarkdown(text)) {
        QTextCharFormat format = base;
        if (run.bold) {
            format.setFontWeight(QFont::Bold);
        }
        if (run.italic) {
            format.setFontItalic(true);
        }
        if (run.code) {
            format.setFontFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
        }
        cursor.insertText(run.text, format);
    }
    // Restores the starting format, so text inserted afterwards does not take the last run's
    // style.
    cursor.setCharFormat(base);
}

}  // namespace delver::ui
