// The help window's widgets: the list, the search field, the detail, and the topic drawing.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTranslator>
#include <QUrl>

#include "localization/HelpTopics.h"
#include "localization/L10nCore.h"
#include "localization/L10nHelp.h"
#include "tests/ui/help/SampleTopics.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/help/HelpImages.h"
#include "ui/help/HelpView.h"
#include "ui/shell/Application.h"
#include "ui/shell/QtTranslations.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {
namespace {

using helptest::sampleTopics;

using uitest::child;
using uitest::q;

HelpScreenshotLookup noScreenshots() {
    // Never finds a screenshot, so screenshot blocks draw nothing unless a test supplies images.
    return [](std::string_view, std::string_view) { return std::optional<QImage>(); };
}

QImage picture(int width, int height) {
    // A solid dark cyan fill, so pixel checks can tell the picture from its border, its corners
    // and the page.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// Shows a topic of these blocks in `view`, at this size and once it is on screen.
void showBlocks(HelpTopicView& view, QSize size, std::vector<HelpBlock> blocks) {
    // The view is shown and exposed before the topic goes in, so the layout uses the real viewport
    // width. processEvents then lets the layout and painting settle. Because the helper ASSERTs,
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    view.resize(size);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showTopic(HelpTopic{"t", "Title", "s", std::move(blocks)});
    QApplication::processEvents();
}

std::vector<QTextTable*> tablesOf(QTextDocument& document) {
    // Only direct children of the root frame are collected, so a table nested in another frame is
    // not counted.
    std::vector<QTextTable*> tables;
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            tables.push_back(table);
        }
    }
    return tables;
}

int imagesIn(const QTextDocument& document) {
    int images = 0;
    // Counts image fragments across every block of the document, whether they are screenshots or
    // symbols.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            images += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        }
    }
    return images;
}

int dividersIn(QTextTable& table) {
    int dividers = 0;
    for (int row = 0; row < table.rows(); ++row) {
        // A row counts as divided when its first cell has a top border. So a three-row table with
        // dividers only between rows yields 2, and a one-row table yields 0.
        dividers += table.cellAt(row, 0).format().toTableCellFormat().topBorder() > 0 ? 1 : 0;
    }
    return dividers;
}

class HelpViewTest : public testing::Test {
  protected:
    // english_ is declared before view_, and members are built in declaration order, so the view
    // is made while English is in force and is destroyed before the language is restored.
    L10n::ScopedLanguage english_{Language::en};
    HelpView view_{sampleTopics(), noScreenshots(), Language::en};
    // Children are found by object name, so these names must match the ones HelpView gives its
    // widgets.
    QLineEdit* search() { return child<QLineEdit>(view_, "helpSearchField"); }
    QListWidget* list() { return child<QListWidget>(view_, "helpTopicList"); }
    QLabel* noTopics() { return child<QLabel>(view_, "helpNoTopics"); }
    HelpTopicView* detail() { return child<HelpTopicView>(view_, "helpTopicView"); }
    QString detailText() { return detail()->document()->toPlainText(); }
    bool noTopicsShown() { return uitest::isShownIn(*noTopics(), view_); }
    // Shown and exposed first, so list geometry, clicks and visibility checks work on a laid-out
    // window.
    void SetUp() override {
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }
    // One change of the search text, as a paste would make.
    void type(const QString& text) { search()->setText(text); }
};

TEST_F(HelpViewTest, StartsAtTheFirstTopicWithAnEmptySearch) {
    // With an empty search, all three sample topics are listed and the first is selected, shown
    // and highlighted in the list.
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("getting-started"));
    EXPECT_EQ(view_.state().searchText(), QString());
    EXPECT_EQ(view_.listedIds(),
              (std::vector<std::string>{"getting-started", "writing", "shortcuts"}));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Getting Started")));
    EXPECT_EQ(search()->placeholderText(), q(L10n::Help::searchPrompt()));
    EXPECT_FALSE(noTopicsShown());
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().front()->text(), QStringLiteral("Getting Started"));
}

TEST_F(HelpViewTest, ASearchMissingTheSelectedTopicSelectsAndShowsTheFirstMatch) {
    // Matching ignores case, and "REFRESH" is found only in the shortcuts table, so the selection
    // moves to its one match.
    type(QStringLiteral("REFRESH"));
    EXPECT_EQ(view_.listedIds(), std::vector<std::string>{"shortcuts"});
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("shortcuts"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Keyboard Shortcuts")));
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().front()->text(), QStringLiteral("Keyboard Shortcuts"));
}

TEST_F(HelpViewTest, ASearchWithoutMatchesShowsTheNoteAndKeepsTheDetail) {
    // No match shows the plain-text note, while the selection and the detail keep the last topic.
    type(QStringLiteral("zebra"));
    EXPECT_TRUE(view_.listedIds().empty());
    EXPECT_TRUE(noTopicsShown());
    EXPECT_EQ(noTopics()->text(), q(L10n::Help::noTopicsFound()));
    EXPECT_EQ(noTopics()->textFormat(), Qt::PlainText);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("getting-started"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Getting Started")));
    // Clearing lists all topics again and keeps the selection.
    search()->clear();
    EXPECT_FALSE(noTopicsShown());
    EXPECT_EQ(view_.listedIds().size(), 3U);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("getting-started"));
}

TEST_F(HelpViewTest, BlanksListEverythingAndKeepTheSelection) {
    // Row 1 is "writing". Choosing it through the list must update the view's state.
    list()->setCurrentRow(1);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("writing"));
    type(QStringLiteral("   "));
    EXPECT_EQ(view_.listedIds().size(), 3U);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("writing"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Writing Values")));
}

TEST_F(HelpViewTest, ChoosingARowSelectsItsTopicAndLeavesTheSearch) {
    // keyClicks types through the keyboard. "e" lists all three topics, so row 2 is "shortcuts".
    QTest::keyClicks(search(), QStringLiteral("e"));
    EXPECT_EQ(view_.state().searchText(), QStringLiteral("e"));
    QListWidgetItem* row = list()->item(2);
    const QRect place = list()->visualItemRect(row);
    // Clicking the row's centre selects through the viewport as a user would, and the search text
    // must stay "e".
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("shortcuts"));
    EXPECT_EQ(view_.state().searchText(), QStringLiteral("e"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Keyboard Shortcuts")));
}

TEST_F(HelpViewTest, WithNothingSelectedTheDetailIsEmptyUntilTheNextSearchChange) {
    // Clearing the list selection leaves nothing selected and an empty detail. "zebra" lists
    // nothing, so it keeps that state. "priority" lists "writing", which becomes the first match.
    list()->clearSelection();
    EXPECT_EQ(view_.state().selection(), std::nullopt);
    EXPECT_TRUE(detailText().isEmpty());
    type(QStringLiteral("zebra"));  // nothing listed: still nothing selected
    EXPECT_EQ(view_.state().selection(), std::nullopt);
    type(QStringLiteral("priority"));
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("writing"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Writing Values")));
}

TEST(HelpTopicViewTest, TablesHaveADividerBetweenRowsAndNoneAboveTheFirst) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
    const std::vector<HelpTopic> topics = sampleTopics();
    // The writing sample has a one-row table, so it has no divider at all.
    view.showTopic(topics[1]);
    std::vector<QTextTable*> tables = tablesOf(*view.document());
    ASSERT_EQ(tables.size(), 1U);
    EXPECT_EQ(tables[0]->rows(), 1);
    EXPECT_EQ(dividersIn(*tables[0]), 0);

    view.showTopic(topics[2]);
    tables = tablesOf(*view.document());
    // Three rows give two dividers, one below each of the first two rows. The tip is drawn as a
    // table too, so it makes the second table.
    ASSERT_EQ(tables.size(), 2U);  // the table and the tip's box
    EXPECT_EQ(tables[0]->rows(), 3);
    EXPECT_EQ(dividersIn(*tables[0]), 2);
    EXPECT_EQ(tables[0]->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Help"));
    EXPECT_TRUE(view.document()->toPlainText().contains(QStringLiteral("Press F1 anywhere.")));
}

TEST(HelpTopicViewTest, MarkdownIsStyledAndUnparsableMarkdownShowsAsTyped) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
    // The second paragraph holds unmatched markdown marks and HTML tags, and must show exactly as
    // typed.
    view.showTopic(HelpTopic{"t",
                             "Title",
                             "s",
                             {HelpBlock::paragraph("Press **Start** now"),
                              HelpBlock::paragraph("a **broken <b>tag</b> & `open"),
                              HelpBlock::bullets({"one *two*"})}});
    const QString text = view.document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Press Start now")));
    EXPECT_TRUE(text.contains(QStringLiteral("a **broken <b>tag</b> & `open")));
    EXPECT_TRUE(text.contains(QStringLiteral("one two")));
    // "Start" is bold; nothing was read as HTML.
    const QTextBlock paragraph = view.document()->findBlock(text.indexOf(QStringLiteral("Start")));
    bool boldStart = false;
    for (auto it = paragraph.begin(); !it.atEnd(); ++it) {
        boldStart |= it.fragment().text() == QStringLiteral("Start") &&
                     it.fragment().charFormat().fontWeight() >= QFont::Bold;
    }
    EXPECT_TRUE(boldStart);
    const QTextBlock bullet = view.document()->findBlock(text.indexOf(QStringLiteral("one two")));
    EXPECT_NE(bullet.textList(), nullptr);
    // The list marker is drawn by the list and is not part of the block's text.
    EXPECT_EQ(bullet.text(), QStringLiteral("one two"));  // the bullet is not part of the text
}

TEST(HelpTopicViewTest, ScreenshotsAreLookedUpInTheTopicsLanguageAndMissingOnesTakeNoSpace) {
    L10n::ScopedLanguage dutch(Language::nl);
    std::vector<std::string> asked;
    bool have = true;
    HelpTopicView view(
        [&](std::string_view name, std::string_view code) {
            asked.push_back(std::string(name) + "/" + std::string(code));
            return have ? std::optional<QImage>(picture(1400, 700)) : std::nullopt;
        },
        Language::nl);
    const HelpTopic topic{
        "t",
        "Title",
        "s",
        {HelpBlock::paragraph("Before"), HelpBlock::screenshot("overview", "The *main* window"),
         HelpBlock::paragraph("After")}};
    view.showTopic(topic);
    EXPECT_EQ(asked, std::vector<std::string>{"overview/nl"});
    EXPECT_EQ(imagesIn(*view.document()), 1);
    EXPECT_TRUE(view.document()->toPlainText().contains(QStringLiteral("The main window")));

    have = false;
    // Showing the same topic again asks the lookup again instead of reusing the last image.
    view.showTopic(topic);  // looked up anew
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(imagesIn(*view.document()), 0);
    const QString text = view.document()->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("main window")));
    // Without the image the caption goes too, so only the title and the two paragraphs remain, one
    // per line.
    EXPECT_EQ(text, QStringLiteral("Title\nBefore\nAfter"));
}

TEST(HelpTopicViewTest, TextIsSelectableAndLinksAreNeverFollowed) {
    // Read-only but selectable. Links are neither accessible by mouse nor opened, whether inside
    // the program or outside it.
    HelpTopicView view(noScreenshots(), Language::en);
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_TRUE(view.textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_FALSE(view.textInteractionFlags() & Qt::LinksAccessibleByMouse);
    EXPECT_FALSE(view.openLinks());
    EXPECT_FALSE(view.openExternalLinks());
}

TEST(HelpTopicViewTest, TheTitleTakesTheThemeColourOfThePaletteInForce) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
    view.showTopic(sampleTopics()[0]);
    // The title is the first fragment of the first block, and its foreground is the colour
    // checked.
    const auto titleColour = [&view] {
        return view.document()->begin().begin().fragment().charFormat().foreground().color();
    };
    // For a dark and then a white palette, the title must take the theme foreground of the palette
    // in force, and the same topic stays shown.
    for (const QColor& window : {QColor(30, 30, 30), QColor(Qt::white)}) {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Base, window);
        view.setPalette(palette);
        EXPECT_EQ(titleColour(), Theme::themeForeground(view.palette()));
        EXPECT_EQ(view.shownId(), std::optional<std::string>("getting-started"));
    }
    // The white palette's foreground must differ from the dark one's, so the loop cannot pass with
    // a single fixed colour.
    EXPECT_NE(Theme::themeForeground(view.palette()), [] {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        return Theme::themeForeground(dark);
    }());
}

TEST(HelpTopicsInEveryLanguageTest, EveryTopicDrawsItsTitleAndBlocks) {
    for (Language language : allLanguages) {
        L10n::ScopedLanguage scoped(language);
        const std::vector<HelpTopic> topics = L10n::Help::topics();
        // Every language has 11 topics, and each must be listed.
        ASSERT_EQ(topics.size(), 11U);
        HelpView view(topics, noScreenshots(), language);
        EXPECT_EQ(view.listedIds().size(), topics.size());
        for (const HelpTopic& topic : topics) {
            // Setting the selection in the state redraws the detail. It must start with the title
            // and run more than 20 characters past it, so the blocks were drawn too.
            view.state().setSelection(topic.id);
            const QString text =
                child<HelpTopicView>(view, "helpTopicView")->document()->toPlainText();
            EXPECT_TRUE(text.startsWith(q(topic.title))) << topic.id;
            EXPECT_GT(text.size(), q(topic.title).size() + 20) << topic.id;
        }
    }
}

TEST(HelpWindowTest, TheApplicationsHelpWindowHoldsTheHelpViewInTheLanguageInForce) {
    L10n::ScopedLanguage english(Language::en);
    uitest::TestSettings settings;
    // A full Application with test settings and timings opens the help window. Its least size is
    // 720 by 460.
    Application application(settings.store(), uitest::testTimings());
    application.openHelp();
    QWidget* window = application.helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimumSize(), QSize(720, 460));
    auto* view = window->findChild<HelpView*>(QStringLiteral("helpView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->topics(), L10n::Help::topics());
    EXPECT_EQ(view->state().selection(), std::optional<std::string>("getting-started"));
    window->close();
}

TEST(HelpWindowTest, TheHelpWindowsTopicsAreInTheLanguageOfTheWindowsTexts) {
    for (const Language language : allLanguages) {
        L10n::ScopedLanguage scoped(language);
        uitest::TestSettings settings;
        Application application(settings.store(), uitest::testTimings());
        application.openHelp();
        QWidget* window = application.helpWindow();
        ASSERT_NE(window, nullptr);
        auto* view = window->findChild<HelpView*>(QStringLiteral("helpView"));
        ASSERT_NE(view, nullptr);
        // The window's topics, and the L10n topics, must equal helpTopics for the language in
        // force when the window opens.
        EXPECT_EQ(view->topics(), helpTopics(language)) << rawValue(language);
        EXPECT_EQ(L10n::Help::topics(), helpTopics(language)) << rawValue(language);
        window->close();
    }
}

TEST(HelpTopicViewTest, ShortcutsAreNamedAsTheMenusNameThem) {
    // Qt's German translation names Ctrl "Strg" in the menus; the help says the same.
    QTranslator* qt = installQtTranslation(Language::de);
    ASSERT_NE(qt, nullptr) << "Qt's German translation is not installed";
    {
        L10n::ScopedLanguage german(Language::de);
        HelpView view(L10n::Help::topics(), noScreenshots(), Language::de);
        QString all;
        for (const HelpTopic& topic : view.topics()) {
            view.state().setSelection(topic.id);
            all += child<HelpTopicView>(view, "helpTopicView")->document()->toPlainText();
        }
        EXPECT_TRUE(all.contains(QStringLiteral("Strg+R")));
        EXPECT_TRUE(all.contains(QStringLiteral("Strg+Umschalt+L")));
        // No English "Ctrl+" may remain in any topic's German text.
        EXPECT_FALSE(all.contains(QStringLiteral("Ctrl+")));
    }
    QCoreApplication::removeTranslator(qt);
    delete qt;
}

// The width the first line of the block holding the document's first image takes: the drawn
// screenshot's width.
double screenshotWidth(QTextDocument& document) {
    // Only image fragments marked as screenshots count, so symbol images are skipped. The first
    // line's natural width is the drawn picture's width. -1 means no screenshot was found.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat() &&
                it.fragment().charFormat().boolProperty(HelpImages::screenshotProperty)) {
                return block.layout()->lineAt(0).naturalTextWidth();
            }
        }
    }
    return -1;
}

TEST(HelpTopicViewTest, TheTextColumnTakesTheWidthThereIsUpTo680AndNeverScrollsSideways) {
    L10n::ScopedLanguage english(Language::en);
    const std::vector<HelpTopic> topics = L10n::Help::topics();
    // Every screenshot is a 1280 by 800 picture, wider than the column, so each must be scaled
    // down.
    HelpView view(
        topics, [](std::string_view, std::string_view) { return picture(1280, 800); },
        Language::en);
    auto* detail = child<HelpTopicView>(view, "helpTopicView");
    struct Case {
        QSize window;
        bool widest;
    };
    // The help window's default and least sizes, and a wide one.
    for (const Case c :
         {Case{{900, 640}, false}, Case{{720, 460}, false}, Case{{1600, 900}, true}}) {
        view.resize(c.window);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        for (const HelpTopic& topic : topics) {
            view.state().setSelection(topic.id);
            QApplication::processEvents();
            const double textWidth = detail->document()->textWidth();
            // The column is the text width less the page padding on both sides, and it must never
            // exceed columnWidth.
            const double column = textWidth - 2 * HelpTopicView::pagePadding;
            EXPECT_LE(textWidth, detail->viewport()->width())
                << topic.id << " " << c.window.width();
            EXPECT_LE(column, HelpTopicView::columnWidth);
            EXPECT_LE(detail->document()->idealWidth(), textWidth) << topic.id;
            // The ideal width fits the text width and the horizontal scroll bar has no range, so
            // nothing scrolls sideways.
            EXPECT_EQ(detail->horizontalScrollBar()->maximum(), 0) << topic.id;
            if (c.widest) {
                EXPECT_EQ(column, HelpTopicView::columnWidth);
            }
            // The screenshots narrow with the column, keeping their proportions.
            const double shot = screenshotWidth(*detail->document());
            if (shot >= 0) {
                // The picture fills the column, capped at 680, within one pixel. At the least
                // window size it narrows with the column.
                EXPECT_NEAR(shot, std::min(column, 680.0), 1.0) << topic.id;
            }
        }
    }
}

TEST(HelpViewListTest, LongTopicTitlesWrapInsteadOfBeingCut) {
    for (Language language : allLanguages) {
        L10n::ScopedLanguage scoped(language);
        HelpView view(L10n::Help::topics(), noScreenshots(), language);
        view.resize(720, 460);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto* list = child<QListWidget>(view, "helpTopicList");
        // Titles must not be elided. Each row must be tall enough for its title word-wrapped to
        // the row's width.
        EXPECT_EQ(list->textElideMode(), Qt::ElideNone);
        const QFontMetrics metrics(list->font());
        for (int row = 0; row < list->count(); ++row) {
            const QListWidgetItem* item = list->item(row);
            const QRect place = list->visualItemRect(item);
            // The room is the row width less the icon width and 12 more. The 1000-high rectangle
            // leaves space for any number of wrapped lines.
            const int room = place.width() - list->iconSize().width() - 12;
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room, 1000), Qt::TextWordWrap, item->text());
            EXPECT_GE(place.height(), needed.height())
                << rawValue(language) << " " << item->text().toStdString();
        }
    }
}

TEST(HelpTopicViewTest, BulletsAreTealAtTheBodySizeEvenAfterAScreenshotCaption) {
    L10n::ScopedLanguage english(Language::en);
    // A caption comes first, so the bullets that follow must not take the caption's style.
    HelpTopicView view([](std::string_view, std::string_view) { return picture(1280, 800); },
                       Language::en);
    const std::vector<HelpBlock> blocks{HelpBlock::screenshot("overview", "A caption"),
                                        HelpBlock::bullets({"first", "second"}),
                                        HelpBlock::bullets({"**bold** start"})};
    ASSERT_NO_FATAL_FAILURE(showBlocks(view, QSize(700, 900), blocks));
    // bulletRects gives one rectangle per list item: two items plus one item makes three.
    const std::vector<QRectF> bullets = view.bulletRects();
    ASSERT_EQ(bullets.size(), 3U);
    const QFontMetricsF body(textFont(TextStyle::body));
    const QImage shown = view.viewport()->grab().toImage();
    const QColor accent = Theme::themeForeground(view.palette());
    std::vector<QTextBlock> items;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) {
            items.push_back(block);
        }
    }
    ASSERT_EQ(items.size(), 3U);
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        // The body's size, also for the first bullet after the caption.
        EXPECT_NEAR(bullets[i].width(), body.lineSpacing() / 3, 0.01) << i;
        // Beside its item's first line, not raised above it.
        const QRectF box = view.document()->documentLayout()->blockBoundingRect(items[i]);
        const QTextLine line = items[i].layout()->lineAt(0);
        // The bullet's centre lies between half the ascent and the full ascent below the first
        // line's top, and its right edge lies left of where the text starts.
        EXPECT_GT(bullets[i].center().y(), box.top() + line.y() + line.ascent() / 2) << i;
        EXPECT_LT(bullets[i].center().y(), box.top() + line.y() + line.ascent()) << i;
        EXPECT_LT(bullets[i].right(), box.left() + line.x()) << i;
        // In the theme's colour.
        const QColor pixel = shown.pixelColor(bullets[i].center().toPoint());
        // The summed channel difference from the theme foreground must stay under 60, which allows
        // for antialiasing.
        EXPECT_LT(std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green()) +
                      std::abs(pixel.blue() - accent.blue()),
                  60)
            << i << " " << pixel.name().toStdString();
    }
}

TEST(HelpTopicViewTest, BulletsStandAtTheColumnsEdgeEightBeforeTheirItems) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
    const std::vector<HelpBlock> blocks{HelpBlock::paragraph("A paragraph"),
                                        HelpBlock::bullets({"first item", "second item"})};
    ASSERT_NO_FATAL_FAILURE(showBlocks(view, QSize(700, 600), blocks));
    QTextDocument& document = *view.document();
    // Gives the x where a block's first line of text starts, in document coordinates.
    const auto textLeft = [&](const QString& text) {
        const QTextBlock block = document.findBlock(document.toPlainText().indexOf(text));
        return document.documentLayout()->blockBoundingRect(block).left() +
               block.layout()->lineAt(0).x();
    };
    const double column = textLeft(QStringLiteral("A paragraph"));
    const std::vector<QRectF> bullets = view.bulletRects();
    ASSERT_EQ(bullets.size(), 2U);
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        const QString item = i == 0 ? QStringLiteral("first item") : QStringLiteral("second item");
        // In line with the paragraphs, not indented past them; the item 8 after the bullet.
        EXPECT_NEAR(bullets[i].left(), column, 1.0) << i;
        EXPECT_NEAR(textLeft(item) - bullets[i].right(), 8.0, 1.0) << i;
    }
}

TEST(HelpTopicViewTest, TipsShowTheProgramsOwnLightBulbAndTitlesTheirSymbol) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
    view.resize(700, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.showTopic(sampleTopics()[2]);
    const QString text = view.document()->toPlainText();
    // The light bulb is not the emoji in the text; the program draws it as an image.
    EXPECT_FALSE(text.contains(QString::fromUcs4(U"\U0001F4A1")));
    // One image in the tip: the bulb, drawn from the program's symbols in yellow.
    QImage bulb;
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Each image in the topic must carry the tip label as its tooltip, and the last image
            // found is read back from the document's resources.
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
                EXPECT_EQ(image.toolTip(), q(L10n::Help::tipLabel()));
                bulb = view.document()
                           ->resource(QTextDocument::ImageResource, QUrl(image.name()))
                           .value<QImage>();
            }
        }
    }
    ASSERT_FALSE(bulb.isNull());
    int yellow = 0;
    for (int y = 0; y < bulb.height(); ++y) {
        for (int x = 0; x < bulb.width(); ++x) {
            const QColor pixel = bulb.pixelColor(x, y);
            // Counts opaque, strongly red, low-blue pixels. More than 10 means the bulb is drawn
            // in yellow.
            yellow += pixel.alpha() > 200 && pixel.red() > 230 && pixel.blue() < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 10);
    // The title's symbol stands before the title's first letter, in the theme's colour.
    const QRect symbol = view.titleSymbolRect();
    ASSERT_FALSE(symbol.isEmpty());
    const QTextBlock title = view.document()->begin();
    // The title's text begins at its block's left edge plus the block's left margin, and the
    // symbol must end before that.
    const double titleLeft = view.document()->documentLayout()->blockBoundingRect(title).left() +
                             title.blockFormat().leftMargin();
    EXPECT_LT(symbol.right(), titleLeft);
    const QImage shown = view.viewport()->grab().toImage();
    const QColor accent = Theme::themeForeground(view.palette());
    int inked = 0;
    for (int y = symbol.top(); y <= symbol.bottom(); ++y) {
        for (int x = symbol.left(); x <= symbol.right(); ++x) {
            const QColor pixel = shown.pixelColor(x, y);
            // Pixels within 30 of the theme foreground on every channel count as ink. More than 5
            // means the symbol was painted.
            inked += std::abs(pixel.red() - accent.red()) < 30 &&
                             std::abs(pixel.green() - accent.green()) < 30 &&
                             std::abs(pixel.blue() - accent.blue()) < 30
                         ? 1
                         : 0;
        }
    }
    EXPECT_GT(inked, 5);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Keyboard Shortcuts")));  // not part of the text
}

TEST(HelpTopicViewTest, ScreenshotsHaveRoundedCornersAndABorder) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view([](std::string_view, std::string_view) { return picture(1280, 800); },
                       Language::en);
    QPalette palette = view.palette();
    // White surroundings make the dark cyan picture stand out from the border and the corners.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    view.setPalette(palette);
    const std::vector<HelpBlock> blocks{HelpBlock::screenshot("overview", "Caption")};
    ASSERT_NO_FATAL_FAILURE(showBlocks(view, QSize(600, 700), blocks));
    // Where the picture lies: the image block's first line, in the viewport.
    QTextBlock block = view.document()->begin().next();
    const QRectF box = view.document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(0);
    const QRect shot(static_cast<int>(box.left() + line.x()),
                     static_cast<int>(box.top() + line.y()),
                     static_cast<int>(line.naturalTextWidth()),
                     static_cast<int>(line.height()) - HelpImages::shadowRoom);
    const QImage shown = view.viewport()->grab().toImage();
    const QColor cyan(Qt::darkCyan);
    const auto isPicture = [&](QPoint at) {
        const QColor pixel = shown.pixelColor(at);
        // A colour within 8 of dark cyan on each channel counts as the picture itself.
        return std::abs(pixel.red() - cyan.red()) < 8 &&
               std::abs(pixel.green() - cyan.green()) < 8 &&
               std::abs(pixel.blue() - cyan.blue()) < 8;
    };
    EXPECT_TRUE(isPicture(shot.center()));
    // One pixel inside the top-left corner is already off the picture, because the corner is
    // rounded. The left edge is border, and three pixels in is picture again.
    EXPECT_FALSE(isPicture(shot.topLeft() + QPoint(1, 1)));           // the rounded corner is cut
    EXPECT_FALSE(isPicture(QPoint(shot.left(), shot.center().y())));  // the border
    EXPECT_TRUE(isPicture(QPoint(shot.left() + 3, shot.center().y())));
}

}  // namespace
}  // namespace delver::ui
