// The main of the windows' test suites without sockets: an offscreen QApplication and settings
// kept in a temporary folder, never the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir settingsHome;
    ::setenv("XDG_CONFIG_HOME", settingsHome.path().toLocal8Bit().constData(), 1);
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("BACnet Delver Tests"));
    QApplication::setApplicationName(QStringLiteral("BACnet Delver Tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
