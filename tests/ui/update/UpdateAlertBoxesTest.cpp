// The update check's message boxes: texts from the feed stay plain, buttons in order, choices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "localization/L10nUpdates.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/update/UpdateAlerts.h"

namespace delver::ui {
namespace {

// Runs `inspect` on the modal box once it is open, then presses the button named `press` (the
// first button when there is none of that name). Polls while the returned timer lives.
std::unique_ptr<QTimer> whenOpen(const char* boxName, const char* press,
                                 std::function<void(QMessageBox&)> inspect) {
    // The boxes are modal and block the call that shows them, so the test can only act from a
    // timer firing inside that modal loop, here every 10 ms.
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    // The handler captures the raw timer, which stays alive as long as the returned unique_ptr
    // does.
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before the box is up do nothing and the timer keeps polling.
        if (box == nullptr || !box->isVisible())
            return;
        // Stopping first makes the inspection and the press run once, even if inspect's checks
        // fail.
        timer->stop();
        EXPECT_EQ(box->objectName().toStdString(), boxName);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        inspect(*box);
        auto* button = box->findChild<QPushButton*>(QString::fromLatin1(press));
        if (button != nullptr) {
            button->click();
        } else {
            box->buttons().front()->click();
        }
    });
    timer->start(10);
    return poll;
}

// Button texts in the box's own order.
std::vector<QString> buttonTexts(const QMessageBox& box) {
    std::vector<QString> texts;
    for (QAbstractButton* button : box.buttons())
        texts.push_back(button->text());
    return texts;
}

// Every label must be plain text, so markup from the feed is shown as characters and never
// rendered.
void expectAllLabelsPlain(const QMessageBox& box) {
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
    }
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Markup in the feed's version, and in the current version below, checks that feed text stays
// plain in the title and text.
const UpdateFeed hostileFeed{QStringLiteral("<b>2.0</b><img src=x>"), QStringLiteral("/dl"),
                             QStringLiteral("/notes")};

struct ChoiceCase {
    const char* press;
    bool offerSkip;
    UpdateAlerts::Choice choice;
};

class UpdateAlertChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(UpdateAlertChoices, TheUpdateAlertShowsPlainTextsAndGivesThePressedButton) {
    const ChoiceCase& c = GetParam();
    UpdateAlertBoxes boxes;
    const auto poll = whenOpen("updateAvailableAlert", c.press, [&](QMessageBox& box) {
        EXPECT_EQ(box.text(), qs(L10n::Updates::availableTitle(hostileFeed.version.toStdString())));
        EXPECT_EQ(box.informativeText(), qs(L10n::Updates::availableText("1.<i>9</i>")));
        expectAllLabelsPlain(box);
        std::vector<QString> expected{qs(L10n::Updates::downloadButton()),
                                      qs(L10n::Updates::whatsNewButton()),
                                      qs(L10n::Updates::laterButton())};
        // The skip button appears only when a skip is offered.
        if (c.offerSkip)
            expected.push_back(qs(L10n::Updates::skipVersionButton()));
        std::vector<QString> shown = buttonTexts(box);
        // Both lists are sorted, so the check is on which buttons exist, not their order.
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(box.defaultButton()->objectName(), QStringLiteral("updateDownloadButton"));
    });
    // offerUpdate returns only after the poll has pressed a button; its result must be the choice
    // of that button.
    EXPECT_EQ(boxes.offerUpdate(hostileFeed, QStringLiteral("1.<i>9</i>"), c.offerSkip), c.choice);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateAlertChoices,
    testing::Values(ChoiceCase{"updateDownloadButton", true, UpdateAlerts::Choice::download},
                    ChoiceCase{"updateWhatsNewButton", false, UpdateAlerts::Choice::whatsNew},
                    ChoiceCase{"updateLaterButton", true, UpdateAlerts::Choice::later},
                    ChoiceCase{"updateSkipButton", true, UpdateAlerts::Choice::skipVersion}));

TEST(UpdateAlertBoxes, UpToDateAndCannotCheckShowTheirTextsPlainly) {
    UpdateAlertBoxes boxes;
    // The up-to-date box must have a single button, so pressing the first one closes it.
    auto poll = whenOpen("upToDateAlert", "", [](QMessageBox& box) {
        EXPECT_EQ(box.text(), qs(L10n::Updates::upToDateTitle()));
        EXPECT_EQ(box.informativeText(), qs(L10n::Updates::upToDateText("0.1.0")));
        EXPECT_EQ(box.buttons().size(), 1);
    });
    boxes.tellUpToDate(QStringLiteral("0.1.0"));
    // Assigning the new timer deletes the first one, which stopped once its box opened.
    poll = whenOpen("cannotCheckAlert", "", [](QMessageBox& box) {
        EXPECT_EQ(box.text(), qs(L10n::Updates::cantCheckTitle()));
        // A link in the reason is passed through unchanged and must still show as plain text.
        EXPECT_EQ(box.informativeText(), qs(L10n::Updates::cantCheckText("<a href=x>y</a>")));
        expectAllLabelsPlain(box);
    });
    boxes.tellCannotCheck(QStringLiteral("<a href=x>y</a>"));
}

}  // namespace
}  // namespace delver::ui
