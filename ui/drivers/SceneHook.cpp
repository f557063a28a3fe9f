// The help screenshots' driver inside the real program: bring the window into a scene, grab it.
#include "ui/drivers/SceneHook.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <iostream>

#include "app/DelverModel.h"
#include "app/PlotStore.h"
#include "localization/L10nCore.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Menus.h"

namespace delver::ui {

namespace {

// Time for the last values to be drawn before the picture is taken.
constexpr qint64 settleMs = 1500;

qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Linear search of the model's published device list for an exact name match; the first match wins
// and null means no such device. The pointer points into that list, so it is only good until the
// list changes.
const DeviceEntry* namedDevice(const DelverModel& model, const QString& name) {
    const std::string wanted = name.toStdString();
    const auto& devices = model.devices();
    const auto found =
        std::find_if(devices.begin(), devices.end(),
                     [&wanted](const DeviceEntry& entry) { return entry.name == wanted; });
    return found == devices.end() ? nullptr : &*found;
}

// Exact name match among the device's objects, first match wins; nullopt when no object has that
// name.
std::optional<ObjectID> namedObject(const DeviceEntry& device, const QString& name) {
    const std::string wanted = name.toStdString();
    const auto found =
        std::find_if(device.objects.begin(), device.objects.end(),
                     [&wanted](const ObjectEntry& entry) { return entry.name == wanted; });
    if (found == device.objects.end()) {
        return std::nullopt;
    }
    return found->id;
}

}  // namespace

SceneHook* SceneHook::installFromEnvironment(MainWindow& window) {
    const QString path = qEnvironmentVariable("DELVER_SCENE");
    if (path.isEmpty()) {
        return nullptr;
    }
    QFile file(path);
    SceneReading reading;
    if (file.open(QIODevice::ReadOnly)) {
        reading = readScene(file.readAll());
    } else {
        reading.error = QStringLiteral("cannot read ") + path;
    }
    if (!reading.scene) {
        std::cerr << "scene: " << path.toStdString() << ": " << reading.error.toStdString()
                  << std::endl;
        // The exit is queued rather than called here, because QCoreApplication::exit does nothing
        // until the event loop is running.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(2); });
        return nullptr;
    }
    return new SceneHook(window, std::move(*reading.scene));
}

// Parented to the window, so the hook is deleted with it; begin waits for the first turn of the
// event loop.
SceneHook::SceneHook(MainWindow& window, SceneDescription scene)
    : QObject(&window), window_(window), scene_(std::move(scene)) {
    QTimer::singleShot(0, this, &SceneHook::begin);
}

// Fails with status 2 before the window is touched when the running language differs from the
// scene's. Only the settings the scene names are overridden; the plotter is shown exactly when the
// scene lists objects to plot. Start is pressed once, and poll then runs every 100 ms.
void SceneHook::begin() {
    startedAt_ = now();
    if (L10n::language() != scene_.language) {
        fail(2, QStringLiteral("the program runs in \"%1\", the scene wants \"%2\" (set LANGUAGE)")
                    .arg(QString::fromUtf8(rawValue(L10n::language()).data()),
                         QString::fromUtf8(rawValue(scene_.language).data())));
        return;
    }
    window_.resize(scene_.size);
    DelverModel& model = window_.model();
    if (scene_.refreshSeconds) {
        model.setRefreshSeconds(*scene_.refreshSeconds);
    }
    if (scene_.statistics) {
        model.plot().setShowStatistics(*scene_.statistics);
    }
    model.setShowPlotter(!scene_.plot.isEmpty());
    window_.menus().startStop()->trigger();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &SceneHook::poll);
    timer->start(100);
}

void SceneHook::poll() {
    // The timer keeps firing after grab or fail until the program actually ends, so later ticks
    // must do nothing.
    if (done_) {
        return;
    }
    // The timeout counts from begin and covers every step, settling included. The message indexes
    // waitingFor by step_, so the array must stay in the Step enum's order.
    if (now() - startedAt_ > scene_.timeoutMs) {
        static const char* const waitingFor[] = {"the devices to be read", "the scene's objects",
                                                 "the properties and graph samples",
                                                 "the window to settle"};
        fail(3, QStringLiteral("not ready within %1 ms: still waiting for %2")
                    .arg(scene_.timeoutMs)
                    .arg(QString::fromLatin1(waitingFor[static_cast<int>(step_)])));
        return;
    }
    // Each tick advances at most one step; a step that is not ready yet is simply tried again on
    // the next tick.
    switch (step_) {
        case Step::devices:
            if (devicesReady()) {
                step_ = Step::selection;
            }
            break;
        case Step::selection:
            if (select()) {
                step_ = Step::content;
            }
            break;
        case Step::content:
            if (contentReady()) {
                step_ = Step::settling;
                // The settle clock starts when the content is first ready. For example, ready at
                // 4000 ms after start means the grab comes on the first tick at or after 5500 ms.
                settledFrom_ = now();
            }
            break;
        case Step::settling:
            if (now() - settledFrom_ >= settleMs) {
                grab();
            }
            break;
    }
}

// Waits for three things: every listed device reports ready, at least the scene's count of devices
// is listed, and the named device is among them. An empty list passes all_of, but it still fails
// the name check.
bool SceneHook::devicesReady() {
    const auto& devices = window_.model().devices();
    const bool allRead = std::all_of(devices.begin(), devices.end(), [](const DeviceEntry& entry) {
        return entry.status.isReady();
    });
    return allRead && static_cast<int>(devices.size()) >= scene_.devices &&
           namedDevice(window_.model(), scene_.device) != nullptr;
}

bool SceneHook::select() {
    DelverModel& model = window_.model();
    const DeviceEntry* device = namedDevice(model, scene_.device);
    if (device == nullptr) {
        fail(3, QStringLiteral("the device \"%1\" left the list").arg(scene_.device));
        return false;
    }
    // The device's own copy: selecting changes the published list under the pointer.
    const DeviceEntry chosen = *device;
    // The device is selected before its object names are checked, so a missing object ends the run
    // with the device already selected.
    model.setSelectedDeviceID(chosen.id);
    QStringList wanted = scene_.plot;
    if (!scene_.object.isEmpty()) {
        wanted << scene_.object;
    }
    // All plot names and the selected object are checked before anything goes into the graph, so
    // an unknown name fails with status 2 and adds nothing.
    for (const QString& name : wanted) {
        if (!namedObject(chosen, name)) {
            fail(2,
                 QStringLiteral("the device \"%1\" has no object \"%2\"").arg(scene_.device, name));
            return false;
        }
    }
    for (const QString& name : scene_.plot) {
        // This cannot be empty, because the loop above already found every plot name. isPlotted
        // guards togglePlot so it is only called for objects not yet in the graph.
        const ObjectID object = *namedObject(chosen, name);
        if (!model.isPlotted(object)) {
            model.togglePlot(object);
        }
    }
    if (!scene_.object.isEmpty()) {
        model.setSelectedObjectID(namedObject(chosen, scene_.object));
    }
    return true;
}

// The properties only count when the scene names an object; they must have finished loading and be
// non-empty. A samples value of 0 waits for no samples.
bool SceneHook::contentReady() const {
    const DelverModel& model = window_.model();
    const bool propertiesShown =
        scene_.object.isEmpty() || (!model.propertiesLoading() && !model.properties().empty());
    return propertiesShown && model.plot().latestSample() >= scene_.samples;
}

// Five rounds of event processing let pending paints run before the grab. A null image or a failed
// save ends the run with status 1; success sets done_ and closes the window.
void SceneHook::grab() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
    }
    const QImage image = window_.grab().toImage();
    if (image.isNull() || !image.save(scene_.output, "PNG")) {
        fail(1, QStringLiteral("cannot write ") + scene_.output);
        return;
    }
    std::cout << "scene: wrote " << scene_.output.toStdString() << " (" << image.width() << 'x'
              << image.height() << ")" << std::endl;
    done_ = true;
    window_.close();
}

// Sets done_ so further ticks stop, then ends the event loop with the given status.
void SceneHook::fail(int status, const QString& why) {
    std::cerr << "scene: " << why.toStdString() << std::endl;
    done_ = true;
    QCoreApplication::exit(status);
}

}  // namespace delver::ui
