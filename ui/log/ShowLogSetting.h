// The "showLog" choice: whether the main window shows the communication log pane.
#pragma once

#include <QObject>

#include "app/SettingsStore.h"

namespace delver::ui {

// One value shared by the log bar's toggle and the Show Log menu command: a change through either
// is seen by the other at once. Read from the settings store when made (absent means false) and
// written at every change. Main thread only; lives as long as the application.
class ShowLogSetting : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* key = "showLog";

    explicit ShowLogSetting(SettingsStore settings, QObject* parent = nullptr);

    bool isOn() const { return on_; }
    // Stores the choice and emits `changed` when it differs.
    void set(bool on);

  signals:
    void changed(bool on);

  private:
    SettingsStore settings_;
    bool on_ = false;
};

}  // namespace delver::ui
