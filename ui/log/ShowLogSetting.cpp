// The "showLog" choice: whether the main window shows the communication log pane.
#include "ui/log/ShowLogSetting.h"

namespace delver::ui {

ShowLogSetting::ShowLogSetting(SettingsStore settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), on_(settings_.storeBoolean(key)) {}

void ShowLogSetting::set(bool on) {
    settings_.setBoolean(key, on);
    if (on == on_) {
        return;
    }
    on_ = on;
    emit changed(on);
}

}  // namespace delver::ui
