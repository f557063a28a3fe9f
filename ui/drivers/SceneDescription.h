// What one picture of the real program shows: read from the JSON a scene file holds.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "localization/Language.h"

namespace delver::ui {

// A scene for the scene driver (SceneHook.h): which device and objects the window shows, in which
// language and size, and where the picture goes. Names are the device's and the objects' own
// names, as the device list and the object table show them.
struct SceneDescription {
    static constexpr int smallestWidth = 1100;
    static constexpr int smallestHeight = 560;
    static constexpr int largestWidth = 3840;
    static constexpr int largestHeight = 2160;
    static constexpr int plottedAtMost = 16;
    static constexpr int samplesAtMost = 1000;

    // The PNG file to write.
    QString output;
    // The language the program must be running in; the driver refuses to draw another.
    Language language = Language::en;
    // The window's size, within the smallest and largest above.
    QSize size{1280, 800};
    // Devices that must be listed and read before anything is selected.
    int devices = 1;
    // The device to select.
    QString device;
    // The object whose properties show; none: no object selected.
    QString object;
    // Objects to put in the graph, each once; the plotter shows only when there are some.
    QStringList plot;
    // Graph samples to wait for before the picture is taken.
    int samples = 0;
    // The graph's statistics; none: as the settings have them.
    std::optional<bool> statistics;
    // How often the object rows' values are read again, in seconds; none: as the settings have it.
    std::optional<int> refreshSeconds;
    // The whole scene must be ready within this time.
    int timeoutMs = 60'000;

    friend bool operator==(const SceneDescription&, const SceneDescription&) = default;
};

// A scene read from its JSON text, or why it was refused.
struct SceneReading {
    std::optional<SceneDescription> scene;
    QString error;
};

// Reads a JSON object with the keys "output" (a text ending in ".png"), "language" (a two-letter
// code of ours), "device" (a name), and optionally "size" ([width, height]), "devices",
// "object", "plot" (a list of names), "samples", "statistics", "refreshSeconds" and "timeoutMs".
// Refuses unknown keys, wrong types and values out of range, so a mistyped scene never draws a
// picture of something else.
SceneReading readScene(const QByteArray& json);

}  // namespace delver::ui
