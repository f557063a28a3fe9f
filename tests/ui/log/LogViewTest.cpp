// The log view over the model's log: lines and colours, trimming, autoscroll and the find bar.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <memory>

#include "app/CommunicationLog.h"
#include "tests/ui/support/WorkFixture.h"
#include "ui/log/FindBar.h"
#include "ui/log/LogView.h"
#include "ui/shell/LogoBackdrop.h"

namespace delver::ui {
namespace {

using namespace worktest;

// Builds a log line with one segment of the given kind, plain text by default.
LogLine line(const std::string& text, LogSegment::Kind kind = LogSegment::Kind::text) {
    return LogLine{LogSegment{kind, text}};
}

class LogViewTest : public WorkFixture {
  protected:
    // Each test gets a view over the model's own log buffer, at a fixed size so that scrolling and
    // wrapping have a definite viewport.
    LogViewTest() : view_(std::make_unique<LogView>(buffer())) { view_->resize(600, 300); }
    CommunicationLog& buffer() { return model_.output(); }
    void appendLines(int count, const std::string& stem = "line ") {
        for (int i = 0; i < count; ++i) {
            buffer().append(line(stem + std::to_string(i)));
        }
    }
    QScrollBar& bar() { return *view_->text().verticalScrollBar(); }
    std::unique_ptr<LogView> view_;
};

TEST_F(LogViewTest, ShowsTheBuffersOwnDocumentWithItsColours) {
    // The view edits no copy: its document is the buffer's storage, so appends show up in the view
    // directly.
    EXPECT_EQ(view_->text().document(), buffer().storage());
    buffer().append({LogSegment{LogSegment::Kind::request, "→ ReadProperty"},
                     LogSegment{LogSegment::Kind::text, " AI 1"}});
    const QTextBlock first = buffer().storage()->firstBlock();
    EXPECT_EQ(first.text(), "→ ReadProperty AI 1");
    QTextCursor cursor(first);
    // Position one lies inside the request segment, so its character format carries the request
    // colour.
    cursor.setPosition(first.position() + 1);
    EXPECT_EQ(cursor.charFormat().foreground().color(),
              buffer().attributes(LogSegment::Kind::request).foreground().color());
    EXPECT_TRUE(view_->text().isReadOnly());
    EXPECT_FALSE(view_->text().isUndoRedoEnabled());
    EXPECT_EQ(view_->text().lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

TEST_F(LogViewTest, TypingChangesNothingAndTextCanBeSelected) {
    buffer().append(line("fixed text"));
    view_->show();
    view_->text().setFocus();
    QTest::keyClicks(&view_->text(), "typed");
    QTest::keyClick(&view_->text(), Qt::Key_Backspace);
    // The buffer ends each line with a break, so the unchanged text reads "fixed text\n".
    EXPECT_EQ(buffer().plainText(), "fixed text\n");
    view_->text().selectAll();
    EXPECT_EQ(view_->text().textCursor().selectedText().trimmed(), "fixed text");
}

TEST_F(LogViewTest, AutoscrollFollowsTheEndOnlyWhileOn) {
    view_->show();
    appendLines(400);
    // The 400 lines must first overflow the viewport and autoscroll must reach the end; only then
    // does turning it off and going to the top test anything.
    ASSERT_TRUE(uitest::runUntil([&] { return bar().maximum() > 0 && view_->isAtEnd(); }));
    buffer().setAutoscroll(false);
    bar().setValue(0);
    appendLines(200, "more ");
    // Events run for a while so that any pending scroll would have happened; the bar must still be
    // at the top.
    uitest::runFor(std::chrono::milliseconds(50));
    EXPECT_EQ(bar().value(), 0);
    buffer().setAutoscroll(true);
    appendLines(1, "last ");
    EXPECT_TRUE(uitest::runUntil([&] { return view_->isAtEnd() && bar().value() > 0; }));
}

TEST_F(LogViewTest, TrimmedLogStaysShownAndAHiddenViewKeepsTheText) {
    view_->show();
    // 2100 lines of 999 characters plus a break, 2,100,000 characters in all, go through the cap
    // on the buffer's length.
    const std::string chunk(999, 'x');
    for (int i = 0; i < 2100; ++i) {
        buffer().append(line(chunk));
    }
    EXPECT_LE(buffer().length(), CommunicationLog::maxCharacters);
    // The document counts one more character than the buffer's length: its last paragraph
    // separator.
    EXPECT_EQ(view_->text().document()->characterCount() - 1, buffer().length());
    EXPECT_TRUE(uitest::runUntil([&] { return view_->isAtEnd(); }));
    // Another view takes over; the old one goes and the text stays.
    const qsizetype length = buffer().length();
    view_.reset();
    buffer().append(line("while no view exists"));
    // The new line adds its 20 characters and its break, and nothing is trimmed at this point.
    EXPECT_EQ(buffer().length(), length - 0 + 21);
    view_ = std::make_unique<LogView>(buffer());
    EXPECT_EQ(buffer().textView(), &view_->text());
    // The last block is the empty one after the final break, so the appended line is the block
    // before it.
    EXPECT_TRUE(view_->text().document()->lastBlock().previous().text() == "while no view exists");
}

TEST_F(LogViewTest, FindBarSearchesIncrementallyAndWraps) {
    appendLines(3, "alpha ");
    buffer().append(line("beta gamma"));
    buffer().append(line("ALPHA upper"));
    view_->show();
    view_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view_.get()));
    view_->text().setFocus();
    QTest::keyClick(&view_->text(), Qt::Key_F, Qt::ControlModifier);
    FindBar& find = view_->findBar();
    ASSERT_TRUE(find.isVisible());
    ASSERT_TRUE(find.field().hasFocus());
    QTest::keyClicks(&find.field(), "alp");
    EXPECT_TRUE(find.found());
    EXPECT_EQ(view_->text().textCursor().selectionStart(), 0);
    QTest::keyClicks(&find.field(), "ha 1");
    EXPECT_EQ(view_->text().textCursor().selectedText(), "alpha 1");
    // Blocks 0 to 2 hold "alpha 0" to "alpha 2", block 3 holds "beta gamma" and block 4 "ALPHA
    // upper"; the new text still matches at the current hit in block 1.
    find.field().setText("alpha");
    const auto at = [&] { return view_->text().textCursor().blockNumber(); };
    EXPECT_EQ(at(), 1);
    QTest::keyClick(&find.field(), Qt::Key_Return);
    EXPECT_EQ(at(), 2);
    // Block 3 has no match, so Return skips to the upper-case line in block 4.
    QTest::keyClick(&find.field(), Qt::Key_Return);
    EXPECT_EQ(at(), 4);  // case-insensitive
    QTest::keyClick(&find.field(), Qt::Key_Return);
    EXPECT_EQ(at(), 0);  // wrapped
    QTest::keyClick(&find.field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(at(), 4);  // wrapped backwards
    // Only the current hit is highlighted as an extra selection.
    EXPECT_EQ(view_->text().extraSelections().size(), 1);
    find.field().setText("nowhere");
    EXPECT_FALSE(find.found());
    QTest::keyClick(&find.field(), Qt::Key_Escape);
    EXPECT_FALSE(find.isVisible());
    EXPECT_TRUE(view_->text().extraSelections().isEmpty());
}

// logoSide takes six tenths of the smaller side and caps it: 600 gives 360, 900 would give 540 and
// is held at 460, 300 gives 180, and an empty size gives 0.
TEST(LogoBackdropTest, LogoSideIsSixTenthsOfTheSmallerSideUpTo460) {
    EXPECT_EQ(LogoBackdrop::logoSide(QSize(1000, 600)), 360);
    EXPECT_EQ(LogoBackdrop::logoSide(QSize(1200, 900)), 460);
    EXPECT_EQ(LogoBackdrop::logoSide(QSize(300, 2000)), 180);
    EXPECT_EQ(LogoBackdrop::logoSide(QSize(0, 0)), 0);
}

TEST(LogoBackdropTest, FillsItsHostBelowItsSiblingsAndLetsClicksThrough) {
    QWidget host;
    auto* sibling = new QWidget(&host);
    LogoBackdrop backdrop(host);
    host.resize(800, 500);
    host.show();
    EXPECT_EQ(backdrop.geometry(), host.rect());
    EXPECT_TRUE(backdrop.testAttribute(Qt::WA_TransparentForMouseEvents));
    // The point hits the sibling if the sibling covers it and nothing otherwise, but never the
    // backdrop, which passes mouse events through.
    EXPECT_EQ(host.childAt(10, 10), sibling->geometry().contains(10, 10) ? sibling : nullptr);
}

}  // namespace
}  // namespace delver::ui
