// The help window's widgets: the list, the search field, the detail, and the topic drawing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "localization/HelpTopics.h"
#include "localization/L10nCore.h"
#include "localization/L10nHelp.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/Application.h"
#include "ui/HelpView.h"
#include "ui/Theme.h"

namespace delver::ui {
namespace {

using uitest::child;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<HelpTopic> sampleTopics() {
    return {
        HelpTopic{"getting-started",
                  "Getting Started",
                  "play.circle",
                  {HelpBlock::paragraph("Press **Start** to listen."),
                   HelpBlock::screenshot("overview", "The main window")}},
        HelpTopic{"writing",
                  "Writing Values",
                  "pencil",
                  {HelpBlock::bullets({"Pick a priority", "Relinquish with NULL"}),
                   HelpBlock::table({{"Key", "Value"}})}},
        HelpTopic{"shortcuts",
                  "Keyboard Shortcuts",
                  "keyboard",
                  {HelpBlock::table({{"Ctrl+R", "Refresh"}, {"F1", "Help"}, {"Ctrl+F", "Find"}}),
                   HelpBlock::tip("Press F1 anywhere.")}},
    };
}

HelpScreenshotLookup noScreenshots() {
    return [](std::string_view, std::string_view) { return std::optional<QImage>(); };
}

QImage picture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

std::vector<QTextTable*> tablesOf(QTextDocument& document) {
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
        dividers += table.cellAt(row, 0).format().toTableCellFormat().topBorder() > 0 ? 1 : 0;
    }
    return dividers;
}

class HelpViewTest : public testing::Test {
  protected:
    L10n::ScopedLanguage english_{Language::en};
    HelpView view_{sampleTopics(), noScreenshots(), Language::en};
    QLineEdit* search() { return child<QLineEdit>(view_, "helpSearchField"); }
    QListWidget* list() { return child<QListWidget>(view_, "helpTopicList"); }
    QLabel* noTopics() { return child<QLabel>(view_, "helpNoTopics"); }
    HelpTopicView* detail() { return child<HelpTopicView>(view_, "helpTopicView"); }
    QString detailText() { return detail()->document()->toPlainText(); }
    bool noTopicsShown() { return uitest::isShownIn(*noTopics(), view_); }
    void SetUp() override {
        view_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
    }
    // One change of the search text, as a paste would make.
    void type(const QString& text) { search()->setText(text); }
};

TEST_F(HelpViewTest, StartsAtTheFirstTopicWithAnEmptySearch) {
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
    type(QStringLiteral("REFRESH"));
    EXPECT_EQ(view_.listedIds(), std::vector<std::string>{"shortcuts"});
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("shortcuts"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Keyboard Shortcuts")));
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().front()->text(), QStringLiteral("Keyboard Shortcuts"));
}

TEST_F(HelpViewTest, ASearchWithoutMatchesShowsTheNoteAndKeepsTheDetail) {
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
    list()->setCurrentRow(1);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("writing"));
    type(QStringLiteral("   "));
    EXPECT_EQ(view_.listedIds().size(), 3U);
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("writing"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Writing Values")));
}

TEST_F(HelpViewTest, ChoosingARowSelectsItsTopicAndLeavesTheSearch) {
    QTest::keyClicks(search(), QStringLiteral("e"));
    EXPECT_EQ(view_.state().searchText(), QStringLiteral("e"));
    QListWidgetItem* row = list()->item(2);
    const QRect place = list()->visualItemRect(row);
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(view_.state().selection(), std::optional<std::string>("shortcuts"));
    EXPECT_EQ(view_.state().searchText(), QStringLiteral("e"));
    EXPECT_TRUE(detailText().startsWith(QStringLiteral("Keyboard Shortcuts")));
}

TEST_F(HelpViewTest, WithNothingSelectedTheDetailIsEmptyUntilTheNextSearchChange) {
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
    view.showTopic(topics[1]);
    std::vector<QTextTable*> tables = tablesOf(*view.document());
    ASSERT_EQ(tables.size(), 1U);
    EXPECT_EQ(tables[0]->rows(), 1);
    EXPECT_EQ(dividersIn(*tables[0]), 0);

    view.showTopic(topics[2]);
    tables = tablesOf(*view.document());
    ASSERT_EQ(tables.size(), 2U);  // the table and the tip's box
    EXPECT_EQ(tables[0]->rows(), 3);
    EXPECT_EQ(dividersIn(*tables[0]), 2);
    EXPECT_EQ(tables[0]->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Help"));
    EXPECT_TRUE(view.document()->toPlainText().contains(QStringLiteral("Press F1 anywhere.")));
}

TEST(HelpTopicViewTest, MarkdownIsStyledAndUnparsableMarkdownShowsAsTyped) {
    L10n::ScopedLanguage english(Language::en);
    HelpTopicView view(noScreenshots(), Language::en);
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
    view.showTopic(topic);  // looked up anew
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_EQ(imagesIn(*view.document()), 0);
    const QString text = view.document()->toPlainText();
    EXPECT_FALSE(text.contains(QStringLiteral("main window")));
    EXPECT_EQ(text, QStringLiteral("Title\nBefore\nAfter"));
}

TEST(HelpTopicViewTest, TextIsSelectableAndLinksAreNeverFollowed) {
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
    const auto titleColour = [&view] {
        return view.document()->begin().begin().fragment().charFormat().foreground().color();
    };
    for (const QColor& window : {QColor(30, 30, 30), QColor(Qt::white)}) {
        QPalette palette = view.palette();
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::Base, window);
        view.setPalette(palette);
        EXPECT_EQ(titleColour(), Theme::themeForeground(view.palette()));
        EXPECT_EQ(view.shownId(), std::optional<std::string>("getting-started"));
    }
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
        ASSERT_EQ(topics.size(), 11U);
        HelpView view(topics, noScreenshots(), language);
        EXPECT_EQ(view.listedIds().size(), topics.size());
        for (const HelpTopic& topic : topics) {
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

}  // namespace
}  // namespace delver::ui
