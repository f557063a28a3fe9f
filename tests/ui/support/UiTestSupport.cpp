// What the windows' tests share: settings files of their own, waiting on the event loop, finding
// widgets by name, and the QApplication of the namespace suites.
#include "tests/ui/support/UiTestSupport.h"

#include <cstdlib>

namespace delver::uitest {

namespace {
int applicationArgc = 1;
char applicationName[] = "delver-ui-test";
char* applicationArgv[] = {applicationName, nullptr};
}  // namespace

TestSettings::TestSettings()
    : folder_(std::make_shared<QTemporaryDir>()),
      store_(folder_->filePath(QStringLiteral("settings.ini"))) {}

SettingsStore TestSettings::reopen() const {
    SettingsStore flushed = store_;
    flushed.sync();
    return SettingsStore(path());
}

QString TestSettings::path() const {
    return folder_->filePath(QStringLiteral("settings.ini"));
}

DelverModel::Timings testTimings() {
    DelverModel::Timings timings;
    timings.noDevicesHint = std::chrono::milliseconds(500);
    return timings;
}

bool isShownIn(const QWidget& widget, const QWidget& window) {
    return widget.isVisibleTo(&window);
}

UiTestEnvironment::UiTestEnvironment() = default;
UiTestEnvironment::~UiTestEnvironment() = default;

void UiTestEnvironment::SetUp() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    settingsHome_ = std::make_unique<QTemporaryDir>();
    ::setenv("XDG_CONFIG_HOME", settingsHome_->path().toLocal8Bit().constData(), 1);
    application_ = std::make_unique<QApplication>(applicationArgc, applicationArgv);
}

void UiTestEnvironment::TearDown() {
    application_.reset();
    settingsHome_.reset();
}

}  // namespace delver::uitest
