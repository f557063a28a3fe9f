// What the windows' tests share: settings files of their own, waiting on the event loop, finding
// widgets by name, and the QApplication of the namespace suites.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <memory>
#include <string>

#include "app/DelverModel.h"
#include "app/SettingsStore.h"
#include "tests/app/support/ModelTestSupport.h"

namespace delver::uitest {

// Waiting on the event loop, as the model's tests wait.
using test::patience;
using test::runFor;
using test::runUntil;

// A settings store in an INI file of its own in a temporary folder that lives as long as the
// object. Copies of `store()` share the file; `reopen()` gives a fresh handle on the same file,
// as a restarted program would read it.
class TestSettings {
  public:
    TestSettings();
    SettingsStore store() const { return store_; }
    SettingsStore reopen() const;
    QString path() const;

  private:
    std::shared_ptr<QTemporaryDir> folder_;
    SettingsStore store_;
};

// Timings for tests: the model's own except a short hint delay.
DelverModel::Timings testTimings();

// A UTF-8 text as Qt holds it.
inline QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The descendant of `root` with this objectName, of type T; fails the test when there is none.
template <typename T = QWidget>
T* child(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no child named " << name;
    return found;
}

// Whether the widget would be shown once its window is (ignores whether the window is shown).
bool isShownIn(const QWidget& widget, const QWidget& window);

// An offscreen QApplication for a whole namespace test binary, made once GoogleTest runs (after
// the binary's namespace guard), with settings in a temporary folder.
// Register it from the suite: testing::AddGlobalTestEnvironment(new UiTestEnvironment).
class UiTestEnvironment : public testing::Environment {
  public:
    UiTestEnvironment();
    ~UiTestEnvironment() override;
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<QTemporaryDir> settingsHome_;
    std::unique_ptr<QApplication> application_;
};

}  // namespace delver::uitest
