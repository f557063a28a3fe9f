// The help screenshots' driver inside the real program: bring the window into a scene, grab it.
#pragma once

#include <QObject>
#include <QString>

#include "ui/drivers/SceneDescription.h"

namespace delver::ui {

class MainWindow;

// Built into the program only when it is compiled with DELVER_UI_TEST_HOOKS (the test build's
// bacnet-delver-smoke, never the program users run), and active only when DELVER_SCENE names a
// scene file (SceneDescription.h). Once the main window shows it checks the language in force,
// sizes the window, presses Start, waits for the scene's devices to be read, selects the device,
// puts the objects in the graph and selects the object through the model's operations, waits for
// the properties and graph samples, then saves the window as the scene's PNG and closes the
// window, which ends the program. A scene that cannot be read ends the program with status 2, one
// that is not ready within its time with status 3; either says why on standard error.
// Main thread only; the window outlives the hook (it is the window's child).
class SceneHook : public QObject {
    Q_OBJECT

  public:
    // A hook on `window` when the environment asks for one, else null.
    static SceneHook* installFromEnvironment(MainWindow& window);

  private:
    enum class Step { devices, selection, content, settling };

    SceneHook(MainWindow& window, SceneDescription scene);
    void begin();
    void poll();
    bool devicesReady();
    bool select();
    bool contentReady() const;
    void grab();
    void fail(int status, const QString& why);

    MainWindow& window_;
    SceneDescription scene_;
    Step step_ = Step::devices;
    qint64 startedAt_ = 0;
    qint64 settledFrom_ = 0;
    // Set once the picture is written or the scene has failed: the program is ending.
    bool done_ = false;
};

}  // namespace delver::ui
