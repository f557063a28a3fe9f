// The program BACnet Delver: the Qt application around the main window.
#include <QApplication>

#include "assets/Assets.h"
#include "localization/L10nCore.h"
#include "ui/shell/Application.h"
#include "ui/shell/QtTranslations.h"
#ifdef DELVER_UI_TEST_HOOKS
#include "ui/drivers/SceneHook.h"
#include "ui/drivers/SmokeHook.h"
#endif

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    // The settings file's place: ~/.config/BACnet Delver/BACnet Delver.conf.
    QApplication::setOrganizationName(QStringLiteral("BACnet Delver"));
    QApplication::setApplicationName(QStringLiteral("BACnet Delver"));
    QApplication::setDesktopFileName(QStringLiteral("bacnet-delver"));
    // A missing resource bundle stops the program here, never in the middle of a session.
    delver::Assets::requireBundle();
    // Qt's own dialogs and context menus speak the language the program's texts are in.
    delver::ui::installQtTranslation(delver::L10n::language());

    delver::ui::Application application;
    application.showMainWindow();
#ifdef DELVER_UI_TEST_HOOKS
    delver::ui::SmokeHook::installFromEnvironment(application.mainWindow());
    delver::ui::SceneHook::installFromEnvironment(application.mainWindow());
#endif
    return QApplication::exec();
}
