// An offscreen application for the model's namespace suites and waiting on its event loop.
#include "tests/app/support/ModelTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace delver::test {

namespace {
// QGuiApplication keeps references to argc and argv for as long as it exists, so they live at
// namespace scope rather than on SetUp's stack.
int applicationArgc = 1;
char applicationName[] = "delver-model-test";
char* applicationArgv[] = {applicationName, nullptr};
}  // namespace

ModelTestEnvironment::ModelTestEnvironment() = default;
ModelTestEnvironment::~ModelTestEnvironment() = default;

// Both variables are set before the application is built, because Qt picks its platform plugin
// when QGuiApplication is constructed; the settings path points at the temporary folder.
void ModelTestEnvironment::SetUp() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    settingsHome_ = std::make_unique<QTemporaryDir>();
    ::setenv("XDG_CONFIG_HOME", settingsHome_->path().toLocal8Bit().constData(), 1);
    application_ = std::make_unique<QGuiApplication>(applicationArgc, applicationArgv);
}

// The application is destroyed first, so its settings folder still exists while it shuts down.
void ModelTestEnvironment::TearDown() {
    application_.reset();
    settingsHome_.reset();
}

// done is checked before each pass, so a condition that already holds returns true without running
// the loop; each pass handles events for at most 5 ms.
bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void runFor(std::chrono::milliseconds duration) {
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

}  // namespace delver::test
