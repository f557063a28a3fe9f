// The inline Markdown parser: styles, escapes, literal markers and untouched white space.
#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>
#include <vector>

#include "ui/widgets/InlineMarkdown.h"

namespace delver::ui {
namespace {

// Expected runs are built from these helpers; the three flags after the text are bold, italic and
// code, in that order, and plain sets none of them.
MarkdownRun plain(const char* text) {
    return {QString::fromUtf8(text), false, false, false};
}
MarkdownRun bold(const char* text) {
    return {QString::fromUtf8(text), true, false, false};
}
MarkdownRun italic(const char* text) {
    return {QString::fromUtf8(text), false, true, false};
}
MarkdownRun code(const char* text) {
    return {QString::fromUtf8(text), false, false, true};
}

// An input paired with the exact runs the parser must return; an empty list, as for the empty
// input, means no runs at all.
struct Case {
    const char* text;
    std::vector<MarkdownRun> runs;
};

// In the nested case the middle run carries both bold and italic, so styles add up rather than
// replace each other.
TEST(InlineMarkdown, ParsesInlineStylesOnly) {
    const Case cases[] = {
        {"or right-click an object and choose **Show in Graph**.",
         {plain("or right-click an object and choose "), bold("Show in Graph"), plain(".")}},
        {"__strong__ and *soft* and _also_",
         {bold("strong"), plain(" and "), italic("soft"), plain(" and "), italic("also")}},
        {"flags report `in-alarm` or `fault`.",
         {plain("flags report "), code("in-alarm"), plain(" or "), code("fault"), plain(".")}},
        {"``a ` b``", {code("a ` b")}},
        {"*outer **inner** outer*",
         {italic("outer "), MarkdownRun{"inner", true, true, false}, italic(" outer")}},
        // Unmatched or unusable markers stay as typed.
        {"**not closed", {plain("**not closed")}},
        {"a * b * c", {plain("a * b * c")}},
        {"`open", {plain("`open")}},
        {"3*4 and 5 ** 2", {plain("3*4 and 5 ** 2")}},
        {"snake_case_name", {plain("snake_case_name")}},
        // Escapes and code spans keep their markers literal.
        {"\\*not italic\\*", {plain("*not italic*")}},
        {"`**raw**`", {code("**raw**")}},
        {"a\\b", {plain("a\\b")}},
        // No blocks, no HTML: white space and line breaks stay as they are.
        {"- item\n# heading", {plain("- item\n# heading")}},
        {"two  blanks\nnext line", {plain("two  blanks\nnext line")}},
        {"<b>tag</b> &amp;", {plain("<b>tag</b> &amp;")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Whole vectors are compared, so run boundaries must match as well as flags: "a * b * c"
        // must come back as one plain run, not three.
        EXPECT_EQ(parseInlineMarkdown(QString::fromUtf8(c.text)), c.runs) << c.text;
    }
}

// Literal tags and ampersands in the text are escaped, the bold run becomes a b element with its
// own text escaped, and the newline becomes a br element. The pre-wrap style keeps runs of blanks.
TEST(InlineMarkdown, HtmlEscapesEveryRunAndKeepsLineBreaks) {
    const QString html = inlineMarkdownHtml(QStringLiteral("<i>x</i> **b&c**\nnext"));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;i&gt;x&lt;/i&gt; ")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>b&amp;c</b>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<br>next")));
    EXPECT_TRUE(html.contains(QStringLiteral("white-space:pre-wrap")));
}

TEST(InlineMarkdown, DocumentRendererSetsWeightsWithoutMarkers) {
    QTextDocument document;
    QTextCursor cursor(&document);
    insertInlineMarkdown(cursor, QStringLiteral("choose **Show in Graph**."));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("choose Show in Graph."));
    QTextCursor probe(&document);
    // "choose " is seven characters, so "Show" starts at 7. A cursor at 10 reports the format of
    // the character before it, inside "Show"; a cursor at 3 reports a character inside "choose".
    probe.setPosition(10);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    probe.setPosition(3);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace delver::ui
