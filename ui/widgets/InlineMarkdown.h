// Inline Markdown (bold, italic, code spans, escapes) parsed into styled runs and rendered for
// labels and text documents.
#pragma once

#include <QString>
#include <vector>

class QTextCursor;

namespace delver::ui {

// A piece of text with one style. Adjacent runs of the same style are merged.
struct MarkdownRun {
    QString text;
    bool bold = false;
    bool italic = false;
    bool code = false;

    friend bool operator==(const MarkdownRun&, const MarkdownRun&) = default;
};

// Parses inline Markdown only: **strong** or __strong__, *emphasis* or _emphasis_, `code`
// spans, and backslash escapes of ASCII punctuation. Markers without a partner stay as typed;
// line breaks and runs of blanks are kept; there are no blocks (a leading "- " or "# " is
// plain text) and no HTML. It never fails.
std::vector<MarkdownRun> parseInlineMarkdown(const QString& text);

// Rich text for a QLabel: every run escaped, so nothing in the text itself is read as markup;
// blanks and line breaks kept.
QString inlineMarkdownHtml(const QString& text);

// Inserts the runs at the cursor with its current format plus each run's style.
void insertInlineMarkdown(QTextCursor& cursor, const QString& text);

}  // namespace delver::ui
