// The smoke test's driver inside the real program: Start, wait for a device, grab, quit.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace delver::ui {

class MainWindow;

// Built into the program only when it is compiled with DELVER_UI_TEST_HOOKS (the test build's
// bacnet-delver-smoke, never the program users run), and active only when DELVER_SMOKE_DIR names
// a folder. Once the main window shows it triggers Start, waits until a visible widget shows
// DELVER_SMOKE_DEVICE (a device's name), saves the window as window.png and a report.txt in the
// folder, then closes the main window, which ends the program. If the name does not show within
// DELVER_SMOKE_TIMEOUT_MS (default 60000), it writes the report and ends the program with status 3.
// Main thread only; the window outlives the hook (it is the window's child).
class SmokeHook : public QObject {
    Q_OBJECT

  public:
    // A hook on `window` when the environment asks for one, else null.
    static SmokeHook* installFromEnvironment(MainWindow& window);

    // The texts that visible widgets under `root` show: labels, buttons, fields, item views'
    // display data and accessible names.
    static QStringList visibleTexts(const QWidget& root);

  private:
    SmokeHook(MainWindow& window, QString folder, QString deviceName, int timeoutMs);
    void begin();
    void poll();
    void finish(bool found);

    MainWindow& window_;
    QString folder_;
    QString deviceName_;
    int timeoutMs_;
    qint64 startedAt_ = 0;
};

}  // namespace delver::ui
