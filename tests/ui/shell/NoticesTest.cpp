// The notice banners above the work area and the empty state of the work area.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "localization/L10nCore.h"
#include "localization/L10nDevices.h"
#include "localization/L10nNotice.h"
#include "localization/L10nToolbar.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/log/LogView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/EmptyState.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/shell/WorkArea.h"
#include "ui/shell/WorkAreaGroup.h"
#include "ui/widgets/Icons.h"

namespace delver::ui {
namespace {

using NoticesTest = ShellTest;

QStringList texts(const NoticeBanners& notices) {
    QStringList shown;
    for (const NoticeBanner* banner : notices.banners()) {
        shown << banner->text();
    }
    return shown;
}

TEST_F(NoticesTest, NoConditionShowsNothing) {
    app_->showMainWindow();
    EXPECT_TRUE(window().noticeBanners().banners().empty());
    EXPECT_FALSE(window().noticeBanners().isVisible());
}

TEST_F(NoticesTest, BannersStandInTheirOrderAndNoNetworkWinsOverTheHint) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    const QString noNetwork = QString::fromStdString(L10n::Notice::noNetwork());
    const QString noAnswer = QString::fromStdString(L10n::Notice::noDeviceAnswered());
    model().setProblem("Reading failed");
    model().setShowNoDevicesHint(true);
    model().setStartProblem("Port 47808 is in use");
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noAnswer, "Reading failed"}));
    Access::setNoNetwork(model(), true);
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noNetwork, "Reading failed"}));
    Access::setNoNetwork(model(), false);
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noAnswer, "Reading failed"}));

    const std::vector<NoticeBanner*> banners = notices.banners();
    EXPECT_EQ(banners[0]->dismissButton(), nullptr);
    ASSERT_NE(banners[1]->dismissButton(), nullptr);
    ASSERT_NE(banners[2]->dismissButton(), nullptr);
    // Banners stand at the top right of the group, 10 from its edges, at most 620 wide, in a
    // strip of their own above the work area.
    QApplication::processEvents();
    QWidget& group = window().workAreaGroup();
    const auto boxIn = [&](const NoticeBanner* banner) {
        return QRect(banner->mapTo(&group, banner->box().topLeft()), banner->box().size());
    };
    EXPECT_EQ(boxIn(banners[0]).top(), 10);
    for (const NoticeBanner* banner : banners) {
        EXPECT_LE(banner->box().width(), 620);
        EXPECT_EQ(boxIn(banner).right(), group.width() - 1 - 10);
    }
    EXPECT_EQ(boxIn(banners[1]).top() - boxIn(banners[0]).bottom() - 1, 8);
    EXPECT_EQ(boxIn(banners[2]).top() - boxIn(banners[1]).bottom() - 1, 8);
    const QWidget& workArea = window().workAreaGroup().workArea();
    EXPECT_EQ(workArea.mapTo(&group, QPoint(0, 0)).y() - boxIn(banners[2]).bottom() - 1, 10);
}

TEST_F(NoticesTest, BannersAre620WideAndTheStartProblemShowsTheStruckNetwork) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    model().setStartProblem("Port in use");
    model().setProblem("x");
    QApplication::processEvents();
    const std::vector<NoticeBanner*> banners = notices.banners();
    ASSERT_EQ(banners.size(), 2u);
    // However short the text, every banner takes the whole width it may have.
    for (const NoticeBanner* banner : banners) {
        EXPECT_EQ(banner->box().width(), 620);
    }
    EXPECT_EQ(banners[0]->symbol(), IconName::networkSlash);
    EXPECT_EQ(banners[1]->symbol(), IconName::warning);
}

TEST_F(NoticesTest, ABannerSlidesInFromTheTopWhileTheStripGrowsAndTheOthersKeepTheirPlaces) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    model().setStartProblem("Port in use");
    QApplication::processEvents();
    NoticeBanner* first = notices.banners().front();
    const int firstTop = first->y();
    const int oneHigh = notices.height();
    notices.setAnimationMs(200);
    model().setProblem("Reading failed");
    ASSERT_EQ(notices.banners().size(), 2u);
    NoticeBanner* second = notices.banners().back();
    // Nothing jumps: the new banner starts above the top edge, see-through, and the strip starts
    // at its old height.
    EXPECT_TRUE(notices.isMoving());
    EXPECT_LT(second->geometry().bottom(), 0);
    EXPECT_EQ(first->y(), firstTop);
    EXPECT_EQ(notices.height(), oneHigh);
    ASSERT_NE(second->graphicsEffect(), nullptr);
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isMoving(); }));
    EXPECT_EQ(second->graphicsEffect(), nullptr);
    EXPECT_GT(second->y(), first->geometry().bottom() - 8);
    EXPECT_EQ(first->y(), firstTop);
    EXPECT_GT(notices.height(), oneHigh);
    // Leaving, it goes out the same way while the strip shrinks back.
    model().setProblem(std::nullopt);
    EXPECT_TRUE(notices.isMoving());
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isMoving(); }));
    EXPECT_EQ(first->y(), firstTop);
    EXPECT_EQ(notices.height(), oneHigh);
    EXPECT_EQ(notices.banners().size(), 1u);
}

// The first-launch layout (no log, no plotter) and the log shown: whatever notices show, the write
// bar's controls take the clicks at their own places and no banner lies over the log.
TEST_F(NoticesTest, NoNoticeCoversTheWriteBarOrTheLog) {
    app_->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    Access::setRunning(model(), true);
    Access::setDevices(model(), {device(3, DeviceEntry::Status::ready(), {object(1, "Room")})});
    model().setSelectedDeviceID(model().devices().front().id);
    model().setSelectedObjectID(ObjectID(ObjectType(0), 1));
    Access::setProperties(model(),
                          {PropertyRow{PropertyID(85), "22.0", {BACnetValue::real(22.0f)}}});
    model().setSelectedPropertyID(PropertyID(85));
    model().setWriteText("21");
    model().setWritePriority(8);

    struct Notice {
        const char* name;
        std::function<void(DelverModel&)> show;
    };
    const std::vector<Notice> notices_{
        {"start problem", [](DelverModel& m) { m.setStartProblem("Port 47808 is in use"); }},
        {"no network", [](DelverModel& m) { Access::setNoNetwork(m, true); }},
        {"no answer", [](DelverModel& m) { m.setShowNoDevicesHint(true); }},
        {"problem", [](DelverModel& m) { m.setProblem("Writing present-value failed"); }},
        {"all", [](DelverModel& m) {
             m.setStartProblem("Port 47808 is in use");
             Access::setNoNetwork(m, true);
             m.setProblem(std::string(400, 'w'));
         }}};
    for (const bool logShown : {false, true}) {
        app_->showLog().set(logShown);
        for (const Notice& notice : notices_) {
            const std::string where = std::string(notice.name) + (logShown ? ", log" : "");
            model().setStartProblem(std::nullopt);
            Access::setNoNetwork(model(), false);
            model().setShowNoDevicesHint(false);
            model().setProblem(std::nullopt);
            notice.show(model());
            for (int round = 0; round < 5; ++round) {
                QApplication::processEvents();
            }
            ASSERT_FALSE(notices.banners().empty()) << where;
            for (const char* name :
                 {"writeValue", "writePriority", "releaseButton", "writeButton"}) {
                auto* control = child(name);
                ASSERT_NE(control, nullptr) << name;
                ASSERT_TRUE(control->isVisible() && control->isEnabled()) << where << " " << name;
                const QPoint at = control->mapTo(&window(), control->rect().center());
                QWidget* hit = window().childAt(at);
                EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
                    << where << ": " << name << " lies under "
                    << (hit != nullptr ? hit->objectName().toStdString() : "nothing");
            }
            // A click where Write and Release show reaches them, through the window as the
            // user's would.
            for (const char* name : {"releaseButton", "writeButton"}) {
                auto* button = child<QAbstractButton>(name);
                QSignalSpy clicked(button, &QAbstractButton::clicked);
                QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(&window(), button->rect().center()));
                EXPECT_EQ(clicked.count(), 1) << where << " " << name;
            }
            if (logShown) {
                const QWidget& log = window().workAreaGroup().log();
                const QRect logRect(log.mapTo(&window(), QPoint(0, 0)), log.size());
                for (const NoticeBanner* banner : notices.banners()) {
                    const QRect bannerRect(banner->mapTo(&window(), QPoint(0, 0)), banner->size());
                    EXPECT_FALSE(bannerRect.intersects(logRect)) << where;
                }
            }
        }
    }
}

TEST_F(NoticesTest, DismissingClearsOnlyItsOwnCondition) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    model().setShowNoDevicesHint(true);
    model().setProblem("Writing failed");
    notices.banners().front()->dismissButton()->click();
    EXPECT_FALSE(model().showNoDevicesHint());
    EXPECT_EQ(texts(notices), QStringList{"Writing failed"});
    notices.banners().front()->dismissButton()->click();
    EXPECT_FALSE(model().problem().has_value());
    EXPECT_TRUE(notices.banners().empty());
    // The last banner fades out, then the stack hides.
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isVisible(); }));
}

TEST_F(NoticesTest, ABannerWhoseConditionHoldsOnKeepsItsPlaceWhileOthersComeAndGo) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    model().setStartProblem("Port in use");
    QPointer<NoticeBanner> first = notices.banners().front();
    model().setProblem("Reading failed");
    model().setProblem(std::nullopt);
    EXPECT_EQ(notices.banners().front(), first.data());
    model().setStartProblem(std::nullopt);
    EXPECT_TRUE(notices.banners().empty());
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isVisible(); }));
    // Without animation a banner goes at once.
    notices.setAnimationMs(0);
    model().setProblem("Writing failed");
    ASSERT_EQ(notices.banners().size(), 1u);
    model().setProblem(std::nullopt);
    EXPECT_FALSE(notices.isVisible());
}

TEST_F(NoticesTest, DeviceTextsAreNeverReadAsMarkupAndLongOnesWrapWithin620) {
    app_->showMainWindow();
    const std::string hostile = "<img src=x><b>bold</b> " + std::string(600, 'w') + " end";
    model().setProblem(hostile);
    const std::vector<NoticeBanner*> banners = window().noticeBanners().banners();
    ASSERT_EQ(banners.size(), 1u);
    auto* text = banners.front()->findChild<QLabel*>("noticeText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    EXPECT_EQ(text->text(), QString::fromStdString(hostile));
    EXPECT_TRUE(text->wordWrap());
    QApplication::processEvents();
    EXPECT_LE(banners.front()->box().width(), 620);
}

TEST_F(NoticesTest, TheEmptyStateOffersTheActionTheRunStateAllows) {
    auto* empty = child<EmptyState>("emptyState");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title().text(), QString::fromStdString(L10n::Notice::readyTitle()));
    EXPECT_EQ(empty->explanation().text(), QString::fromStdString(L10n::Notice::readyText()));
    EXPECT_FALSE(empty->button().isHidden());
    EXPECT_EQ(empty->button().text(), QString::fromStdString(L10n::Notice::startAndFindButton()));
    model().setPortText("BACZ");
    EXPECT_TRUE(empty->button().isHidden());
    Access::setRunning(model(), true);
    EXPECT_EQ(empty->title().text(), QString::fromStdString(L10n::Devices::noDevicesYet()));
    EXPECT_FALSE(empty->button().isHidden());
    EXPECT_EQ(empty->button().text(), QString::fromStdString(L10n::Toolbar::findDevicesButton()));
}

TEST_F(NoticesTest, TheWholeExplanationShowsCentredAtMost480WideInEveryLanguageAndSize) {
    struct Size {
        int width;
        int height;
    };
    // The work area at the window's default and smallest size, and one short enough for the
    // compact layout.
    const std::vector<Size> sizes{{1280, 620}, {1100, 400}, {1100, 220}};
    for (const Language language :
         {Language::en, Language::nl, Language::de, Language::fr, Language::es}) {
        const L10n::ScopedLanguage texts(language);
        for (const bool running : {false, true}) {
            Access::setRunning(model(), running);
            EmptyState empty(model());
            for (const Size size : sizes) {
                empty.resize(size.width, size.height);
                empty.show();
                QApplication::processEvents();
                const std::string where =
                    std::string(rawValue(language)) + (running ? " running " : " stopped ") +
                    std::to_string(size.width) + "x" + std::to_string(size.height);
                const QLabel& text = empty.explanation();
                const QRect shown(text.mapTo(&empty, QPoint(0, 0)), text.size());
                EXPECT_LE(text.width(), 480) << where;
                EXPECT_GE(text.height(), text.heightForWidth(text.width())) << where;
                EXPECT_TRUE(empty.rect().contains(shown)) << where;
                EXPECT_LE(std::abs(shown.center().x() - empty.rect().center().x()), 1) << where;
                const QPushButton& button = empty.button();
                const QRect buttonShown(button.mapTo(&empty, QPoint(0, 0)), button.size());
                EXPECT_TRUE(empty.rect().contains(buttonShown)) << where;
                EXPECT_GE(buttonShown.top(), shown.bottom()) << where;
                EXPECT_GE(button.width(), button.sizeHint().width()) << where;
            }
        }
    }
}

TEST_F(NoticesTest, AShortWorkAreaGetsTheCompactLayoutWithoutTheSymbol) {
    EmptyState empty(model());
    empty.resize(900, 600);
    empty.show();
    EXPECT_FALSE(empty.isCompact());
    EXPECT_TRUE(empty.symbol().isVisible());
    empty.resize(900, empty.title().sizeHint().height() * 4);
    QApplication::processEvents();
    EXPECT_TRUE(empty.isCompact());
    EXPECT_FALSE(empty.symbol().isVisible());
    empty.resize(900, 600);
    QApplication::processEvents();
    EXPECT_FALSE(empty.isCompact());
}

}  // namespace
}  // namespace delver::ui
