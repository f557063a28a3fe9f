// The Qt application of the benchmarks that show the windows' widgets.
#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

namespace delver::bench {

// An offscreen application with its settings in a temporary folder, made at the first call.
// Never destroyed: a static QApplication would go after Qt's own statics at exit and crash.
inline QApplication& offscreenApplication(char* programName) {
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    static QApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* settingsHome = new QTemporaryDir;
        ::setenv("XDG_CONFIG_HOME", settingsHome->path().toLocal8Bit().constData(), 1);
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace delver::bench
