// Every text of the main window and the help window fits its place: each region opened in each
// language, at the default and the smallest size, in a light and a dark palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QStyle>
#include <QTranslator>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DelverModel.h"
#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/fits/TextFit.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/header/HeaderBar.h"
#include "ui/log/LogBar.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/shell/QtTranslations.h"
#include "ui/toolbar/Toolbar.h"
#include "ui/widgets/Popover.h"

namespace delver {

namespace ui {
namespace {

using Access = DelverModelTestAccess;

// The object types used by the fake devices. The trend page region selects the trendLog object,
// and the alarms region uses the analogInput object for its event row.
const ObjectType analogInput{0};
const ObjectType analogValue{2};
const ObjectType binaryValue{5};
const ObjectType trendLog{20};

// Only the id, name and value vary. Every object gets the same units, status and long description,
// so each object row carries a degree sign, an en dash and a long text that must fit.
ObjectEntry object(ObjectType type, std::uint32_t instance, std::string name, std::string value) {
    ObjectEntry entry;
    entry.id = ObjectID(type, instance);
    entry.name = std::move(name);
    entry.value = std::move(value);
    entry.units = "\u00B0C";
    entry.status = "\u2013";
    entry.description = "Supply air temperature after the heating coil";
    return entry;
}

DeviceEntry device(std::uint32_t instance, std::string name, DeviceEntry::Status status) {
    DeviceEntry entry;
    entry.device.instance = instance;
    // The host part grows with the instance modulo 200 and the port stays fixed. For example, 1101
    // adds 101, 3003 adds 3, 4 adds 4 and 77 adds 77, so the four devices in fillPanes get
    // distinct endpoints.
    entry.device.address.endpoint = IPEndpoint{0xC0A8010A + instance % 200, 47808};
    entry.device.maxAPDU = 1476;
    entry.device.segmentation = 0;
    entry.device.vendorID = 260;
    // The id is computed from entry.device, so it comes after the instance, address and other
    // device fields are filled in.
    entry.id = DelverModel::deviceEntryID(entry.device);
    entry.name = std::move(name);
    entry.vendor = "Corvane Controls";
    entry.model = "CX-400";
    entry.status = std::move(status);
    // Each device lists the same four objects, one of each type above. This is why fillPanes can
    // select analogValue 2 on whichever device is first.
    entry.objects = {
        object(analogInput, 1, "Supply air temperature", "21.4"),
        object(analogValue, 2, "Room setpoint", "22.0"),
        object(binaryValue, 3, "Fan command", "active"),
        object(trendLog, 4, "Supply air temperature log", "200"),
    };
    return entry;
}

QPalette darkPalette() {
    // The palette starts from the style's standard palette, and only the Active and Inactive
    // groups are recoloured. Disabled widgets keep the standard colours.
    QPalette dark = QApplication::style()->standardPalette();
    const QColor window(36, 36, 38);
    const QColor base(28, 28, 30);
    const QColor text(235, 235, 240);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, QColor(58, 58, 60));
        dark.setColor(group, QPalette::ButtonText, text);
        // Placeholders use the text colour at alpha 110 of 255. This lets the dark look also check
        // the faint placeholder text that misfitsIn measures in empty line edits.
        dark.setColor(group, QPalette::PlaceholderText, QColor(235, 235, 240, 110));
        dark.setColor(group, QPalette::ToolTipBase, window);
        dark.setColor(group, QPalette::ToolTipText, text);
    }
    return dark;
}

// One region of the windows: how to bring the model and windows into it, and the windows it
// shows besides the main window (popovers, the help window).
struct Region {
    // Used in failure messages and, with spaces and commas turned into dashes, in picture file
    // names.
    const char* name;
    // Puts the model and windows into the region and returns the extra windows to check. A null
    // entry, or one not visible, is skipped by the test.
    std::function<std::vector<QWidget*>(Application&)> open;
};

class TextsFitTest : public testing::TestWithParam<Language> {
  protected:
    // Qt's own translation for the parameter's language is installed before the test body builds
    // the application.
    void SetUp() override { translator_ = installQtTranslation(GetParam()); }

    void TearDown() override {
        // The application and its windows go first. Then the application-wide palette is set back
        // to the standard one and the translator, which may be null when none was installed, is
        // removed and deleted.
        app_.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
        if (translator_ != nullptr) {
            QCoreApplication::removeTranslator(translator_);
            delete translator_;
        }
    }

    DelverModel& model() const { return app_->model(); }

    // Each level of the layouts passes its new size up in an event of its own.
    static void settle() {
        // Ten rounds is a fixed bound. A layout nested deeper than this would still be passing
        // sizes on when misfitsIn measures.
        for (int round = 0; round < 10; ++round) {
            QApplication::processEvents();
        }
    }
    MainWindow& window() const { return app_->mainWindow(); }

    // The model back to a stopped start: no devices, no notices, no panes.
    void reset() {
        // Every region starts from here, so what the previous region's open changed does not carry
        // into the next one. This covers running, the notices, the plotter, the plot's layout and
        // data, and the log.
        Access::setDevices(model(), {});
        Access::setRunning(model(), false);
        Access::setNoNetwork(model(), false);
        model().setStartProblem(std::nullopt);
        model().setProblem(std::nullopt);
        model().setShowNoDevicesHint(false);
        model().setShowPlotter(false);
        model().plot().clear();
        model().plot().setLayout(PlotLayout::shared);
        model().plot().setShowStatistics(true);
        app_->showLog().set(false);
    }

    // Devices listed and read, the first selected with an object and a property row chosen, the
    // plotter and the log shown: every pane of the work area at once.
    void fillPanes() {
        // The list covers each kind of device status: two ready devices (one name with umlauts),
        // one with an empty name that is still reading, and one that failed with a message.
        Access::setRunning(model(), true);
        Access::setDevices(model(),
                           {device(1101, "Air handling unit 1", DeviceEntry::Status::ready()),
                            device(3003, "K\u00E4lteanlage S\u00FCd", DeviceEntry::Status::ready()),
                            device(4, "", DeviceEntry::Status::reading(12, 40)),
                            device(77, "Boiler house", DeviceEntry::Status::failed("No answer"))});
        // The first device is selected, then an object it lists, then the first of the property
        // rows set just below.
        model().setSelectedDeviceID(model().devices().front().id);
        model().setSelectedObjectID(ObjectID(analogValue, 2));
        Access::setProperties(model(),
                              {PropertyRow{PropertyID(85), "22.0", {BACnetValue::real(22.0f)}},
                               PropertyRow{PropertyID(77), "Room setpoint", {}},
                               PropertyRow{PropertyID(117), "degrees-Celsius", {}}});
        model().setSelectedPropertyID(PropertyID(85));
        Access::setStatistics(model(), DelverStatistics{1204, 1187, 12, 3});
        Access::setOutputIsEmpty(model(), false);
        model().setShowPlotter(true);
        app_->showLog().set(true);
    }

    // The panes with `count` series plotted over 40 samples in `layout`: the statistics beside
    // the shared chart or in each stacked row, in the values' own font.
    void plotSeries(int count, PlotLayout layout) {
        // The panes come first, so the plotter is shown before the series are recorded.
        fillPanes();
        PlotStore& plot = model().plot();
        plot.setLayout(layout);
        // Series s at step t has the value s*10 + t*0.25. For example, series 3 at step 39 is
        // 29.75. Names run from "AI 1" up to "AI <count>", so the 16-series case also has
        // two-digit names.
        for (int t = 0; t < 40; ++t) {
            std::vector<PlotStore::Sample> samples;
            for (int s = 0; s < count; ++s) {
                samples.emplace_back("AI " + std::to_string(s + 1), s * 10.0 + t * 0.25);
            }
            plot.record(samples);
        }
        plot.publish();
    }

    std::vector<Region> regions() {
        const auto none = [](Application&) { return std::vector<QWidget*>{}; };
        // Opens the popover and returns it as the region's only extra window, so misfitsIn checks
        // it separately from the main window.
        const auto open = [](Popover& popover) {
            popover.open();
            return std::vector<QWidget*>{&popover};
        };
        return {
            {"empty state, stopped", none},
            {"empty state, running",
             [](Application& app) {
                 Access::setRunning(app.model(), true);
                 return std::vector<QWidget*>{};
             }},
            {"banners",
             [](Application& app) {
                 // Every notice that reset() clears is set at once, each with a long text. This
                 // puts all the banners on screen together.
                 Access::setRunning(app.model(), true);
                 app.model().setStartProblem(
                     "The UDP port 47808 is in use by another program: Address already in use");
                 Access::setNoNetwork(app.model(), true);
                 app.model().setProblem("Writing present-value failed: write-access-denied");
                 return std::vector<QWidget*>{};
             }},
            {"panes",
             [this](Application&) {
                 fillPanes();
                 return std::vector<QWidget*>{};
             }},
            {"plotter, shared chart",
             [this](Application&) {
                 plotSeries(16, PlotLayout::shared);
                 return std::vector<QWidget*>{};
             }},
            {"plotter, stacked rows",
             [this](Application&) {
                 plotSeries(4, PlotLayout::stacked);
                 return std::vector<QWidget*>{};
             }},
            {"settings popover",
             [open](Application& app) {
                 // Range limiting is ticked before opening, so the popover's range rows and note
                 // are shown and measured too.
                 app.model().setLimitRange(true);
                 return open(app.mainWindow().headerBar().settingsPopover());
             }},
            {"log options popover",
             [open](Application& app) { return open(app.mainWindow().logBar().optionsPopover()); }},
            {"alarms popover",
             [this, open](Application& app) {
                 fillPanes();
                 EventRow row;
                 // One unacknowledged event on the first analog input. Its name, state and time
                 // are the texts the alarms popover must fit.
                 row.id = ObjectID(analogInput, 1);
                 row.name = "Supply air temperature";
                 row.state = "high-limit";
                 row.since = "2026-03-03 09:05:07";
                 row.unacknowledged = true;
                 Access::setEvents(app.model(), {row});
                 Access::setEventsFromFlags(app.model(), true);
                 return open(app.mainWindow().toolbar().alarmsPopover());
             }},
            {"trend page",
             [this](Application& app) {
                 fillPanes();
                 app.model().setSelectedObjectID(ObjectID(trendLog, 4));
                 app.model().setDetailTab(DetailTab::trend);
                 std::vector<TrendPoint> records;
                 const auto start =
                     std::chrono::sys_days{std::chrono::year{2026} / std::chrono::March / 1};
                 // There are 200 records, 15 minutes apart. The number cycles from 20.0 to 24.75
                 // in steps of 0.25 (index 19 gives 20 + 19/4). Its text is std::to_string's
                 // six-decimal form, such as "24.750000". Every 25th record has the status
                 // "in-alarm", which is 8 records in all.
                 for (std::int64_t index = 0; index < 200; ++index) {
                     TrendPoint record;
                     record.id = index;
                     record.date = start + std::chrono::minutes(15 * index);
                     record.time = "2026-03-01 00:00:00";
                     record.number = 20.0 + static_cast<double>(index % 20) / 4;
                     record.text = std::to_string(*record.number);
                     record.status = index % 25 == 0 ? "in-alarm" : "";
                     records.push_back(std::move(record));
                 }
                 Access::setTrend(app.model(), std::move(records));
                 return std::vector<QWidget*>{};
             }},
            {"help window",
             [](Application& app) {
                 // The help window is opened first, then returned so it is checked like a popover.
                 app.openHelp();
                 return std::vector<QWidget*>{app.helpWindow()};
             }},
        };
    }

    // With DELVER_FITS_PICTURES naming a folder, each region's windows are saved there as PNG
    // files, to look at what a failure describes.
    void savePictures(const char* region, const char* look, bool smallest,
                      const std::vector<QWidget*>& others) const {
        const QString folder = qEnvironmentVariable("DELVER_FITS_PICTURES");
        if (folder.isEmpty()) {
            return;
        }
        // For example, the region "plotter, shared chart" in the dark look at the default size
        // gives "<folder>/<language>-plotter-shared-chart-dark-default". Each run of spaces and
        // commas becomes one dash.
        const QString stem =
            QStringLiteral("%1/%2-%3-%4-%5")
                .arg(folder, QString::fromLatin1(rawValue(GetParam()).data()),
                     QString::fromLatin1(region).replace(QRegularExpression("[ ,]+"), "-"),
                     QString::fromLatin1(look),
                     smallest ? QStringLiteral("smallest") : QStringLiteral("default"));
        window().grab().save(stem + QStringLiteral(".png"));
        // Extra windows get suffixes -1, -2 and so on, counted over the visible ones only.
        int index = 0;
        for (QWidget* other : others) {
            if (other != nullptr && other->isVisible()) {
                other->grab().save(stem + QStringLiteral("-%1.png").arg(++index));
            }
        }
    }

    uitest::TestSettings settings_;
    // Owned by the fixture: null when no translation was installed, otherwise deleted in TearDown.
    QTranslator* translator_ = nullptr;
    // Null until the test body sets the language and creates the application. Reset first in
    // TearDown.
    std::unique_ptr<Application> app_;
};

TEST_P(TextsFitTest, EveryRegionAtEachSizeAndPalette) {
    // Held for the whole test, so every text the windows read while it runs is in the parameter's
    // language.
    const L10n::ScopedLanguage language(GetParam());
    // The texts were read when the windows were made: make them again in this language.
    app_ = std::make_unique<Application>(settings_.store(), uitest::testTimings());
    app_->showMainWindow();
    // Banners come and go at once.
    window().noticeBanners().setAnimationMs(0);
    struct Look {
        const char* name;
        QPalette palette;
    };
    const std::vector<Look> looks{{"light", QApplication::style()->standardPalette()},
                                  {"dark", darkPalette()}};
    QStringList failures;
    for (const Look& look : looks) {
        // The palette is set for the whole application, so the extra windows take it too. TearDown
        // puts the standard palette back.
        QApplication::setPalette(look.palette);
        // The passes nest as looks, then sizes, then regions: 2 × 2 × 11 regions gives 44 passes
        // per language, each starting from reset().
        for (const bool smallest : {false, true}) {
            for (const Region& region : regions()) {
                reset();
                // Settling before open lets the previous pass's closes and resets take effect. The
                // region then starts from a laid-out stopped window.
                settle();
                const std::vector<QWidget*> others = region.open(*app_);
                settle();
                // The smallest: as small as the window lets itself be made.
                window().resize(smallest
                                    ? QSize(1, 1)
                                    : QSize(MainWindow::defaultWidth, MainWindow::defaultHeight));
                settle();
                // At the first size every text has room: none is cut, elided or not.
                std::vector<uitest::Misfit> misfits = uitest::misfitsIn(window(), !smallest);
                // misfitsIn looks only at its root's own window, so each visible popover or help
                // window is checked on its own and its misfits are added to the main window's.
                for (QWidget* other : others) {
                    if (other != nullptr && other->isVisible()) {
                        const auto more = uitest::misfitsIn(*other, !smallest);
                        misfits.insert(misfits.end(), more.begin(), more.end());
                    }
                }
                savePictures(region.name, look.name, smallest, others);
                if (!misfits.empty()) {
                    // For example, "banners, dark, smallest (WxH):" followed by describe's lines.
                    // The size is read after resize, so it shows the size the window actually took
                    // when asked for 1 by 1.
                    failures << QStringLiteral("%1, %2, %3 (%4x%5):\n%6")
                                    .arg(QString::fromLatin1(region.name),
                                         QString::fromLatin1(look.name),
                                         smallest ? QStringLiteral("smallest")
                                                  : QStringLiteral("default"))
                                    .arg(window().width())
                                    .arg(window().height())
                                    .arg(uitest::describe(misfits));
                }
                // Each extra window is closed whether or not it was shown, so the next region does
                // not find it open.
                for (QWidget* other : others) {
                    if (other != nullptr) {
                        other->close();
                    }
                }
            }
        }
    }
    // Failures are gathered into one expectation, so a single run reports every failing region,
    // look and size rather than stopping at the first.
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QStringLiteral("\n\n")).toStdString();
}

// Each language runs as its own test, named by rawValue of the language.
INSTANTIATE_TEST_SUITE_P(Languages, TextsFitTest,
                         testing::Values(Language::en, Language::nl, Language::de, Language::fr,
                                         Language::es),
                         [](const testing::TestParamInfo<Language>& param) {
                             return std::string(rawValue(param.param));
                         });

}  // namespace
}  // namespace ui
}  // namespace delver
