// The shell suite's fixture: the real application object over a model that opens no port, with
// the model's test access for the states a stopped model cannot reach by itself.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/DelverModel.h"
#include "tests/app/support/ModelTestAccess.h"
#include "tests/ui/support/UiTestSupport.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"

namespace delver {

namespace ui {

class ShellTest : public testing::Test {
  protected:
    using Access = DelverModelTestAccess;

    DelverModel& model() const { return app_->model(); }
    MainWindow& window() const { return app_->mainWindow(); }

    // Shows the main window and makes it the active one, so its shortcuts work.
    void showActive() {
        app_->showMainWindow();
        QApplication::setActiveWindow(&window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        return uitest::child<T>(window(), name);
    }

    // A listed device at 10.0.0.<instance % 250 + 1> with these objects.
    static DeviceEntry device(std::uint32_t instance, DeviceEntry::Status status,
                              std::vector<ObjectEntry> objects = {}) {
        DeviceEntry entry;
        entry.device.instance = instance;
        entry.id = std::to_string(instance) + "@10.0.0." + std::to_string(instance % 250 + 1);
        entry.name = "Device " + std::to_string(instance);
        entry.status = std::move(status);
        entry.objects = std::move(objects);
        return entry;
    }

    static ObjectEntry object(std::uint32_t instance, std::string name) {
        ObjectEntry entry;
        entry.id = ObjectID(ObjectType(0), instance);
        entry.name = std::move(name);
        return entry;
    }

    uitest::TestSettings settings_;
    std::unique_ptr<Application> app_ =
        std::make_unique<Application>(settings_.store(), uitest::testTimings());
};

}  // namespace ui
}  // namespace delver
