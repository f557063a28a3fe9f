// The program BACnet Delver: the Qt application around the main window.
#include <QApplication>

#include "ui/shell/Application.h"
#include "ui/shell/ProgramStart.h"
#ifdef DELVER_UI_TEST_HOOKS
#include "ui/drivers/SceneHook.h"
#include "ui/drivers/SmokeHook.h"
#endif

// The QApplication must exist before prepareProgram and before any widget is made. exec runs the
// event loop, and its exit code is the program's.
int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    delver::ui::prepareProgram();

    delver::ui::Application application;
    application.showMainWindow();
#ifdef DELVER_UI_TEST_HOOKS
    // The test hooks exist only in builds with DELVER_UI_TEST_HOOKS. They attach to the
    // already-shown main window and take their settings from the environment.
    delver::ui::SmokeHook::installFromEnvironment(application.mainWindow());
    delver::ui::SceneHook::installFromEnvironment(application.mainWindow());
#endif
    return QApplication::exec();
}
