// The notice banners above the work area and the empty state of the work area.
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "engine/EngineEvent.h"
#include "localization/L10nCore.h"
#include "localization/L10nDevices.h"
#include "localization/L10nLog.h"
#include "localization/L10nNotice.h"
#include "localization/L10nToolbar.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/devices/DeviceList.h"
#include "ui/devices/DeviceListView.h"
#include "ui/log/LogView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/objects/ObjectTable.h"
#include "ui/shell/EmptyState.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/shell/WorkArea.h"
#include "ui/shell/WorkAreaGroup.h"
#include "ui/widgets/Icons.h"

namespace delver::ui {
namespace {

using NoticesTest = ShellTest;

// Lists the texts of the banners the strip holds now, in their order, so order and content compare
// in one step.
QStringList texts(const NoticeBanners& notices) {
    QStringList shown;
    for (const NoticeBanner* banner : notices.banners()) {
        shown << banner->text();
    }
    return shown;
}

// Banners still on screen, those leaving included.
int bannersOnScreen(const NoticeBanners& notices) {
    // Counts visible NoticeBanner children rather than banners(), so banners still fading out
    // after leaving the list are counted too.
    int count = 0;
    for (const NoticeBanner* banner : notices.findChildren<NoticeBanner*>()) {
        count += banner->isVisible() ? 1 : 0;
    }
    return count;
}

TEST_F(NoticesTest, NoConditionShowsNothingInAStripThatKeepsItsRoom) {
    app_->showMainWindow();
    const NoticeBanners& notices = window().noticeBanners();
    EXPECT_TRUE(notices.banners().empty());
    EXPECT_EQ(bannersOnScreen(notices), 0);
    // The room is kept for the notices to come: a banner's box of two lines (its widget less the
    // shadow's room, 2 above and 5 below) and 8 above and below it.
    EXPECT_TRUE(notices.isVisible());
    // Worked out, the strip is 8 + fullHeight − 7 + 8, that is fullHeight + 9, even with no banner
    // in it.
    EXPECT_EQ(notices.height(), 8 + NoticeBanner::fullHeight() - 2 - 5 + 8);
}

TEST_F(NoticesTest, BannersStandInTheirOrderAndNoNetworkWinsOverTheHint) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    // With no animation, banners take their places at once and the texts can be read straight
    // after each setter.
    notices.setAnimationMs(0);
    const QString noNetwork = QString::fromStdString(L10n::Notice::noNetwork());
    const QString noAnswer = QString::fromStdString(L10n::Notice::noDeviceAnswered());
    model().setProblem("Reading failed");
    model().setShowNoDevicesHint(true);
    model().setStartProblem("Port 47808 is in use");
    // The conditions were set as problem, hint, start problem, yet show as start problem, hint,
    // problem: a banner's place follows its kind, not when it came.
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noAnswer, "Reading failed"}));
    Access::setNoNetwork(model(), true);
    // No network takes the hint's place in the middle, and since the hint flag was never cleared
    // the hint comes back when no network ends.
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noNetwork, "Reading failed"}));
    Access::setNoNetwork(model(), false);
    EXPECT_EQ(texts(notices), (QStringList{"Port 47808 is in use", noAnswer, "Reading failed"}));

    const std::vector<NoticeBanner*> banners = notices.banners();
    // The start problem has no dismiss button, while the hint and the problem do.
    EXPECT_EQ(banners[0]->dismissButton(), nullptr);
    ASSERT_NE(banners[1]->dismissButton(), nullptr);
    ASSERT_NE(banners[2]->dismissButton(), nullptr);
    // Banners stand side by side at the top right of the group, 8 apart, the last 10 from its
    // right edge, at most 620 wide, in a strip of their own 8 above the work area.
    QApplication::processEvents();
    QWidget& group = window().workAreaGroup();
    // Maps a banner's box, its widget less the shadow's room, into the group's coordinates so
    // positions compare across banners.
    const auto boxIn = [&](const NoticeBanner* banner) {
        return QRect(banner->mapTo(&group, banner->box().topLeft()), banner->box().size());
    };
    for (const NoticeBanner* banner : banners) {
        EXPECT_LE(banner->box().width(), 620);
        EXPECT_EQ(boxIn(banner).top(), 8);
        EXPECT_EQ(boxIn(banner).height(), boxIn(banners[0]).height());
    }
    // right() is width − 1 for a rect at 0, so the last box ends 10 pixels in from the group's
    // right edge.
    EXPECT_EQ(boxIn(banners[2]).right(), group.width() - 1 - 10);
    // A gap of 8 means left − right − 1 == 8, the pixels between the two boxes.
    EXPECT_EQ(boxIn(banners[1]).left() - boxIn(banners[0]).right() - 1, 8);
    EXPECT_EQ(boxIn(banners[2]).left() - boxIn(banners[1]).right() - 1, 8);
    const QWidget& workArea = window().workAreaGroup().workArea();
    // The work area's top lies 8 below the lowest banner box, the same 8 as above the boxes.
    EXPECT_EQ(workArea.mapTo(&group, QPoint(0, 0)).y() - boxIn(banners[2]).bottom() - 1, 8);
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
        // Even a one-letter problem fills 620, so banner widths never depend on their text.
        EXPECT_EQ(banner->box().width(), 620);
    }
    // The start problem shows the struck network symbol and the ordinary problem the warning
    // symbol.
    EXPECT_EQ(banners[0]->symbol(), IconName::networkSlash);
    EXPECT_EQ(banners[1]->symbol(), IconName::warning);
}

TEST_F(NoticesTest, ABannerComesDownFromTheTopWhileTheOthersMakeRoomAndTheStripKeepsItsHeight) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    // The strip's height with no banner, against which its height with one or two is compared.
    const int strip = notices.height();
    model().setStartProblem("Port in use");
    QApplication::processEvents();
    NoticeBanner* first = notices.banners().front();
    const QRect alone = first->geometry();
    // Animation is turned on only for the second banner, so the first has settled before the move
    // starts.
    notices.setAnimationMs(200);
    model().setProblem("Reading failed");
    ASSERT_EQ(notices.banners().size(), 2u);
    NoticeBanner* second = notices.banners().back();
    // Nothing jumps: the new banner starts above the top edge, see-through, and the first starts
    // where it stood.
    EXPECT_TRUE(notices.isMoving());
    // The new banner's bottom above 0 means it starts wholly above the strip's top edge.
    EXPECT_LT(second->geometry().bottom(), 0);
    EXPECT_EQ(first->geometry(), alone);
    // The effect present while moving and gone after it is what makes the banner see-through only
    // while it comes in.
    ASSERT_NE(second->graphicsEffect(), nullptr);
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isMoving(); }));
    EXPECT_EQ(second->graphicsEffect(), nullptr);
    // Side by side: the first made room to its left, at the same height.
    EXPECT_EQ(second->y(), alone.y());
    EXPECT_EQ(first->y(), alone.y());
    // The first ends wholly left of the second, having made room to its left.
    EXPECT_LT(first->geometry().right(), second->x());
    EXPECT_EQ(notices.height(), strip);
    // Leaving, it goes out the same way and the first takes its place back.
    model().setProblem(std::nullopt);
    EXPECT_TRUE(notices.isMoving());
    EXPECT_TRUE(uitest::runUntil([&] { return !notices.isMoving(); }));
    EXPECT_EQ(first->geometry(), alone);
    EXPECT_EQ(notices.height(), strip);
    // After leaving, one banner is listed and the first is back where it stood alone.
    EXPECT_EQ(notices.banners().size(), 1u);
}

// The first-launch layout (no log, no plotter) and the log shown: whatever notices show, the write
// bar's controls take the clicks at their own places and no banner lies over the log.
TEST_F(NoticesTest, NoNoticeCoversTheWriteBarOrTheLog) {
    app_->showMainWindow();
    // Waiting for exposure gives real geometry, so childAt and the mouse clicks below hit what is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    // Running, a selected device, object and property 85 with a real value, a write text and
    // priority 8 make the write bar's controls shown and enabled.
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
    // "all" pairs several banners with a 400-character problem, the widest case for the strip.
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
            // Each condition is cleared before the next notice, so only that notice's banners
            // show.
            model().setStartProblem(std::nullopt);
            Access::setNoNetwork(model(), false);
            model().setShowNoDevicesHint(false);
            model().setProblem(std::nullopt);
            notice.show(model());
            // Several passes let layout and resize events that post further events settle before
            // geometry is read.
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
                // childAt returns the topmost widget at the point, so a banner over the control
                // would come back instead of the control or its child.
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
                // Clicking through the window handle routes the click through Qt's hit testing as
                // a user's would, rather than handing it straight to the button.
                QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(&window(), button->rect().center()));
                EXPECT_EQ(clicked.count(), 1) << where << " " << name;
            }
            if (logShown) {
                const QWidget& log = window().workAreaGroup().log();
                const QRect logRect(log.mapTo(&window(), QPoint(0, 0)), log.size());
                for (const NoticeBanner* banner : notices.banners()) {
                    const QRect bannerRect(banner->mapTo(&window(), QPoint(0, 0)), banner->size());
                    // With the log shown, no banner rectangle may share a pixel with the log.
                    EXPECT_FALSE(bannerRect.intersects(logRect)) << where;
                }
            }
        }
    }
}

// Where the rows of the device list and the object table and the write bar's controls stand on
// the screen.
struct Landmarks {
    // Global screen points, so a shift of a whole widget shows even when positions inside it stay
    // the same; the defaulted == compares all three vectors.
    std::vector<QPoint> deviceRows;
    std::vector<QPoint> objectRows;
    std::vector<QPoint> controls;
    friend bool operator==(const Landmarks&, const Landmarks&) = default;
};

// Turns points into text so a failing comparison prints every coordinate, not only that the
// vectors differ.
std::string describe(const std::vector<QPoint>& points) {
    std::string text;
    for (const QPoint& point : points) {
        text += "(" + std::to_string(point.x()) + "," + std::to_string(point.y()) + ") ";
    }
    return text;
}

// A notice comes when the user did not ask for it (a late failure, a device that stopped
// answering) and goes when its condition ends: neither moves a row or a control, so a click aimed
// at a row as a notice comes or goes still lands on that row.
TEST_F(NoticesTest, NoticesComingAndGoingMoveNoRowAndNoControl) {
    app_->showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    // Animation is left on here, so banners move and each check waits for the motion to end.
    NoticeBanners& notices = window().noticeBanners();
    Access::setRunning(model(), true);
    std::vector<ObjectEntry> objects;
    for (std::uint32_t instance = 1; instance <= 8; ++instance) {
        objects.push_back(object(instance, "Room " + std::to_string(instance)));
    }
    std::vector<DeviceEntry> devices;
    for (std::uint32_t instance = 1; instance <= 4; ++instance) {
        // Four devices, each holding the same eight objects, fill both the list and the table with
        // several rows.
        devices.push_back(device(instance, DeviceEntry::Status::ready(), objects));
    }
    Access::setDevices(model(), devices);
    model().setSelectedDeviceID(model().devices().front().id);
    model().setSelectedObjectID(ObjectID(ObjectType(0), 1));
    Access::setProperties(model(),
                          {PropertyRow{PropertyID(85), "22.0", {BACnetValue::real(22.0f)}}});
    model().setSelectedPropertyID(PropertyID(85));
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
    }

    const auto landmarks = [&] {
        Landmarks at;
        const DeviceListView& list = window().workAreaGroup().workArea().deviceList().view();
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QRect rect = list.visualRect(list.model()->index(row, 0));
            at.deviceRows.push_back(list.viewport()->mapToGlobal(rect.center()));
        }
        const QTableView& table = window().workAreaGroup().workArea().objectTable().view();
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            // Column 1 of the object table is used as the click target for each row.
            const QRect rect = table.visualRect(table.model()->index(row, 1));
            at.objectRows.push_back(table.viewport()->mapToGlobal(rect.center()));
        }
        for (const char* name : {"writeValue", "writePriority", "releaseButton", "writeButton"}) {
            const QWidget* control = child(name);
            // A missing control records (-1,-1), so it still appears in the comparison and the
            // printed points.
            at.controls.push_back(control != nullptr
                                      ? control->mapToGlobal(control->rect().center())
                                      : QPoint(-1, -1));
        }
        return at;
    };
    const Landmarks before = landmarks();
    ASSERT_EQ(before.deviceRows.size(), 4u);
    ASSERT_EQ(before.objectRows.size(), 8u);

    struct Notice {
        const char* name;
        std::function<void(DelverModel&)> show;
    };
    const std::vector<Notice> shown{
        {"start problem", [](DelverModel& m) { m.setStartProblem("Port 47808 is in use"); }},
        {"no network", [](DelverModel& m) { Access::setNoNetwork(m, true); }},
        {"no answer", [](DelverModel& m) { m.setShowNoDevicesHint(true); }},
        {"not listed",
         [](DelverModel& m) {
             // The third field, 62,500, is the count the devices-not-listed banner shows, as the
             // later test's text confirms.
             Access::deliver(m, EngineDroppedEvents{0, 0, 62'500});
         }},
        {"problem", [](DelverModel& m) { m.setProblem("Writing present-value failed"); }},
        {"all", [](DelverModel& m) {
             m.setStartProblem("Port 47808 is in use");
             Access::setNoNetwork(m, true);
             Access::deliver(m, EngineDroppedEvents{0, 0, 62'500});
             m.setProblem(std::string(400, 'w'));
         }}};
    // Waits until no banner moves, then runs a few more passes so layout after the animation is
    // done too.
    const auto settle = [&] {
        EXPECT_TRUE(uitest::runUntil([&] { return !notices.isMoving(); }));
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
        }
    };
    // A click where a row stood before any notice selects that row.
    const auto clickObjectRow = [&](std::size_t row, const std::string& where) {
        // A point taken before any notice is mapped back into the window, so a row that moved
        // would miss the click; row r holds the object of instance r + 1.
        const QPoint at = window().mapFromGlobal(before.objectRows[row]);
        QTest::mouseClick(window().windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(model().selectedObjectID(),
                  std::optional(ObjectID(ObjectType(0), static_cast<std::uint32_t>(row + 1))))
            << where << ": row " << row;
    };
    // Row 0 holds the selected object: each click selects another than the one before.
    std::size_t row = 1;
    for (const Notice& notice : shown) {
        notice.show(model());
        settle();
        ASSERT_FALSE(notices.banners().empty()) << notice.name;
        Landmarks now = landmarks();
        EXPECT_EQ(describe(now.deviceRows), describe(before.deviceRows)) << notice.name;
        EXPECT_EQ(describe(now.objectRows), describe(before.objectRows)) << notice.name;
        EXPECT_EQ(describe(now.controls), describe(before.controls)) << notice.name;
        // Six notices make twelve clicks on rows 1, 2 … 7, 0, 1 … 4, so each click selects another
        // row than the one before.
        clickObjectRow(row++ % objects.size(), notice.name);
        // Gone by its dismiss button where it has one, else by the model.
        for (NoticeBanner* banner : notices.banners()) {
            if (banner->dismissButton() != nullptr) {
                banner->dismissButton()->click();
            }
        }
        // These conditions are cleared through the model, since the start problem's banner has no
        // dismiss button.
        model().setStartProblem(std::nullopt);
        Access::setNoNetwork(model(), false);
        settle();
        EXPECT_TRUE(notices.banners().empty()) << notice.name;
        now = landmarks();
        const std::string gone = std::string(notice.name) + ", gone";
        EXPECT_EQ(describe(now.deviceRows), describe(before.deviceRows)) << gone;
        EXPECT_EQ(describe(now.objectRows), describe(before.objectRows)) << gone;
        EXPECT_EQ(describe(now.controls), describe(before.controls)) << gone;
        clickObjectRow(row++ % objects.size(), gone);
    }
}

// Devices a flood turned away stay told while read failures come and go: their notice is not
// the problem banner, and only its own dismiss button takes it away.
TEST_F(NoticesTest, DevicesNotListedStayToldBesideReadFailures) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    notices.setAnimationMs(0);
    Access::setRunning(model(), true);
    Access::setDevices(model(), {device(1, DeviceEntry::Status::ready()),
                                 device(2, DeviceEntry::Status::ready())});
    Access::deliver(model(), EngineDroppedEvents{0, 0, 62'500});
    const QString notListed = QString::fromStdString(L10n::Log::devicesNotListed(62'500));
    // The not-listed count shows on its own banner, with no problem set.
    EXPECT_EQ(texts(notices), QStringList{notListed});
    for (const DeviceEntry& entry : model().devices()) {
        // Each read failure sets the problem and replaces the problem banner's text, while the
        // not-listed banner stays first and the banners stay two.
        Access::reportReadFailure(model(), entry.id);
        ASSERT_TRUE(model().problem().has_value());
        EXPECT_EQ(texts(notices),
                  (QStringList{notListed, QString::fromStdString(*model().problem())}))
            << entry.id;
    }
    // The problem's dismiss button leaves the count.
    notices.banners().back()->dismissButton()->click();
    EXPECT_EQ(texts(notices), QStringList{notListed});
    // More turned away: the same banner counts them all.
    NoticeBanner* banner = notices.banners().front();
    Access::deliver(model(), EngineDroppedEvents{0, 0, 10});
    ASSERT_EQ(notices.banners().size(), 1u);
    EXPECT_EQ(notices.banners().front(), banner);
    // 62,500 and 10 more give 62,510 on the same banner object rather than a new one.
    EXPECT_EQ(banner->text(), QString::fromStdString(L10n::Log::devicesNotListed(62'510)));
    // Its own dismiss button takes it away.
    ASSERT_NE(banner->dismissButton(), nullptr);
    banner->dismissButton()->click();
    EXPECT_TRUE(notices.banners().empty());
    // Dismissing clears the model's count as well, not only the banner.
    EXPECT_EQ(model().devicesNotListed(), 0U);
}

TEST_F(NoticesTest, DismissingClearsOnlyItsOwnCondition) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    model().setShowNoDevicesHint(true);
    model().setProblem("Writing failed");
    // The hint stands before the problem, so front() is the hint's banner and its button clears
    // only the hint.
    notices.banners().front()->dismissButton()->click();
    EXPECT_FALSE(model().showNoDevicesHint());
    EXPECT_EQ(texts(notices), QStringList{"Writing failed"});
    notices.banners().front()->dismissButton()->click();
    EXPECT_FALSE(model().problem().has_value());
    EXPECT_TRUE(notices.banners().empty());
    // The last banner fades out and goes.
    EXPECT_TRUE(uitest::runUntil([&] { return bannersOnScreen(notices) == 0; }));
}

TEST_F(NoticesTest, ABannerWhoseConditionHoldsOnKeepsItsPlaceWhileOthersComeAndGo) {
    app_->showMainWindow();
    NoticeBanners& notices = window().noticeBanners();
    model().setStartProblem("Port in use");
    QPointer<NoticeBanner> first = notices.banners().front();
    model().setProblem("Reading failed");
    model().setProblem(std::nullopt);
    // The same object stays first after the problem came and went, so a lasting condition's banner
    // is not rebuilt.
    EXPECT_EQ(notices.banners().front(), first.data());
    model().setStartProblem(std::nullopt);
    EXPECT_TRUE(notices.banners().empty());
    // At the default animation, leaving takes time, so the count is polled rather than read at
    // once.
    EXPECT_TRUE(uitest::runUntil([&] { return bannersOnScreen(notices) == 0; }));
    // Without animation a banner goes at once.
    notices.setAnimationMs(0);
    model().setProblem("Writing failed");
    ASSERT_EQ(notices.banners().size(), 1u);
    EXPECT_EQ(bannersOnScreen(notices), 1);
    model().setProblem(std::nullopt);
    // At 0 ms a leaving banner is hidden within the setter's call, with no event loop run.
    EXPECT_EQ(bannersOnScreen(notices), 0);
}

TEST_F(NoticesTest, DeviceTextsAreNeverReadAsMarkupAndLongOnesShowTwoLinesWithin620) {
    app_->showMainWindow();
    // Markup tags, 600 unbroken letters and a tail, enough to need eliding and to show any
    // rendering of tags.
    const std::string hostile = "<img src=x><b>bold</b> " + std::string(600, 'w') + " end";
    model().setProblem(hostile);
    QApplication::processEvents();
    const std::vector<NoticeBanner*> banners = window().noticeBanners().banners();
    ASSERT_EQ(banners.size(), 1u);
    const NoticeBanner& banner = *banners.front();
    auto* text = banner.findChild<QLabel*>("noticeText");
    ASSERT_NE(text, nullptr);
    // Plain text format makes the label draw the tags as characters rather than as an image and
    // bold text.
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    // text() keeps the whole problem while the label shows only its elided lines.
    EXPECT_EQ(banner.text(), QString::fromStdString(hostile));
    // Two lines, the second cut with "…"; the whole text is the tooltip's, shown as it is.
    const QStringList lines = text->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<img src=x><b>bold</b>")));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    for (const QString& line : lines) {
        // Each shown line fits within the label's content width, so no line is clipped at the
        // side.
        EXPECT_LE(text->fontMetrics().horizontalAdvance(line), text->contentsRect().width());
    }
    EXPECT_GE(text->contentsRect().height(), 2 * text->fontMetrics().lineSpacing());
    // The tooltip carries the text escaped as &lt;…&gt;, so the tooltip shows the tags as they are
    // too.
    EXPECT_TRUE(text->toolTip().contains(QStringLiteral("&lt;img src=x&gt;")));
    EXPECT_TRUE(text->toolTip().contains(QStringLiteral(" end")));
    EXPECT_LE(banner.box().width(), 620);
    // A short one shows whole.
    model().setProblem("Reading failed");
    QApplication::processEvents();
    // A short text is shown unchanged, with no ellipsis.
    EXPECT_EQ(window().noticeBanners().banners().front()->shownText(),
              QStringLiteral("Reading failed"));
}

TEST_F(NoticesTest, TheEmptyStateOffersTheActionTheRunStateAllows) {
    auto* empty = child<EmptyState>("emptyState");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title().text(), QString::fromStdString(L10n::Notice::readyTitle()));
    EXPECT_EQ(empty->explanation().text(), QString::fromStdString(L10n::Notice::readyText()));
    EXPECT_FALSE(empty->button().isHidden());
    EXPECT_EQ(empty->button().text(), QString::fromStdString(L10n::Notice::startAndFindButton()));
    model().setPortText("BACZ");
    // An invalid port makes Start impossible, so the button offering it hides rather than sitting
    // disabled.
    EXPECT_TRUE(empty->button().isHidden());
    Access::setRunning(model(), true);
    EXPECT_EQ(empty->title().text(), QString::fromStdString(L10n::Devices::noDevicesYet()));
    // Running, the button comes back, now offering Find devices under the no-devices title.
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
            // The EmptyState is built after the language and run state are set, so it is checked
            // as built under each pair.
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
                // heightForWidth gives the height the wrapped text needs at this width, so a
                // smaller label would cut off lines.
                EXPECT_GE(text.height(), text.heightForWidth(text.width())) << where;
                EXPECT_TRUE(empty.rect().contains(shown)) << where;
                // Centred to within one pixel, since odd widths cannot split evenly.
                EXPECT_LE(std::abs(shown.center().x() - empty.rect().center().x()), 1) << where;
                const QPushButton& button = empty.button();
                const QRect buttonShown(button.mapTo(&empty, QPoint(0, 0)), button.size());
                EXPECT_TRUE(empty.rect().contains(buttonShown)) << where;
                EXPECT_GE(buttonShown.top(), shown.bottom()) << where;
                // The button is never narrower than its size hint, so its text is not clipped.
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
    // Four title heights is short enough to switch to the compact layout and hide the symbol.
    empty.resize(900, empty.title().sizeHint().height() * 4);
    QApplication::processEvents();
    EXPECT_TRUE(empty.isCompact());
    EXPECT_FALSE(empty.symbol().isVisible());
    empty.resize(900, 600);
    QApplication::processEvents();
    // Growing back to 600 leaves the compact layout, so the switch goes both ways.
    EXPECT_FALSE(empty.isCompact());
}

}  // namespace
}  // namespace delver::ui
