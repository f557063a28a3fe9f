// Reading a scene: every key checked, nothing guessed.
#include "ui/drivers/SceneDescription.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace delver::ui {

namespace {

// Any key outside this list refuses the whole scene, so a misspelt key is reported rather than
// silently ignored.
const QStringList knownKeys{
    QStringLiteral("output"),         QStringLiteral("language"),  QStringLiteral("size"),
    QStringLiteral("devices"),        QStringLiteral("device"),    QStringLiteral("object"),
    QStringLiteral("plot"),           QStringLiteral("samples"),   QStringLiteral("statistics"),
    QStringLiteral("refreshSeconds"), QStringLiteral("timeoutMs"),
};

// A JSON number that is a whole number within [low, high].
std::optional<int> wholeNumber(const QJsonValue& value, int low, int high) {
    // Every JSON number arrives as a double. A quoted "12" is not a double and is refused.
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The fraction and range checks come before the cast, so the cast always fits in an int. 12.5
    // is refused, while 1e3 passes as 1000.
    if (std::floor(number) != number || number < low || number > high) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// A text that is neither empty nor only blanks.
std::optional<QString> name(const QJsonValue& value) {
    // Text of only blanks, such as "  ", is refused, but an accepted text is returned as given,
    // untrimmed.
    if (!value.isString() || value.toString().trimmed().isEmpty()) {
        return std::nullopt;
    }
    return value.toString();
}

SceneReading refuse(const QString& why) {
    return SceneReading{std::nullopt, why};
}

}  // namespace

// Checks run in order: the parse, the top-level object, unknown keys, then the required output,
// language and device, then each optional key. The first failure returns at once, so a reason
// names only one problem.
SceneReading readScene(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return refuse(QStringLiteral("not JSON: ") + parseError.errorString());
    }
    if (!document.isObject()) {
        return refuse(QStringLiteral("a scene is a JSON object"));
    }
    const QJsonObject object = document.object();
    for (const QString& key : object.keys()) {
        if (!knownKeys.contains(key)) {
            return refuse(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }

    SceneDescription scene;
    const auto output = name(object.value(QStringLiteral("output")));
    // The suffix match is case-sensitive, so "scene.PNG" is refused.
    if (!output || !output->endsWith(QStringLiteral(".png"))) {
        return refuse(QStringLiteral("\"output\" must name a .png file"));
    }
    scene.output = *output;

    const QJsonValue language = object.value(QStringLiteral("language"));
    // A language value that is not a string gives nullopt without being looked up at all.
    const auto code = language.isString() ? languageFromRawValue(language.toString().toStdString())
                                          : std::nullopt;
    if (!code) {
        return refuse(QStringLiteral("\"language\" must be one of en, nl, de, fr, es"));
    }
    scene.language = *code;

    const auto device = name(object.value(QStringLiteral("device")));
    if (!device) {
        return refuse(QStringLiteral("\"device\" must name a device"));
    }
    scene.device = *device;

    if (object.contains(QStringLiteral("size"))) {
        // A "size" that is not an array becomes an empty array here. Its size is then not 2, so it
        // is refused along with arrays of the wrong length.
        const QJsonArray size = object.value(QStringLiteral("size")).toArray();
        const auto width = size.size() == 2 ? wholeNumber(size[0], SceneDescription::smallestWidth,
                                                          SceneDescription::largestWidth)
                                            : std::nullopt;
        const auto height = size.size() == 2
                                ? wholeNumber(size[1], SceneDescription::smallestHeight,
                                              SceneDescription::largestHeight)
                                : std::nullopt;
        if (!width || !height) {
            return refuse(QStringLiteral("\"size\" must be [width, height] from %1x%2 to %3x%4")
                              .arg(SceneDescription::smallestWidth)
                              .arg(SceneDescription::smallestHeight)
                              .arg(SceneDescription::largestWidth)
                              .arg(SceneDescription::largestHeight));
        }
        scene.size = QSize(*width, *height);
    }

    if (object.contains(QStringLiteral("devices"))) {
        const auto devices = wholeNumber(object.value(QStringLiteral("devices")), 1, 100);
        if (!devices) {
            return refuse(QStringLiteral("\"devices\" must be a whole number from 1 to 100"));
        }
        scene.devices = *devices;
    }

    if (object.contains(QStringLiteral("object"))) {
        const auto shown = name(object.value(QStringLiteral("object")));
        if (!shown) {
            return refuse(QStringLiteral("\"object\" must name an object"));
        }
        scene.object = *shown;
    }

    if (object.contains(QStringLiteral("plot"))) {
        const QJsonValue plot = object.value(QStringLiteral("plot"));
        // The count of entries is checked before any entry is read.
        if (!plot.isArray() || plot.toArray().size() > SceneDescription::plottedAtMost) {
            return refuse(QStringLiteral("\"plot\" must be a list of at most %1 names")
                              .arg(SceneDescription::plottedAtMost));
        }
        for (const QJsonValue& entry : plot.toArray()) {
            const auto plotted = name(entry);
            // Duplicates are refused by exact, case-sensitive comparison, so "Depth" and "depth"
            // both pass.
            if (!plotted || scene.plot.contains(*plotted)) {
                return refuse(QStringLiteral("\"plot\" must hold distinct object names"));
            }
            scene.plot << *plotted;
        }
    }

    if (object.contains(QStringLiteral("samples"))) {
        const auto samples = wholeNumber(object.value(QStringLiteral("samples")), 0,
                                         SceneDescription::samplesAtMost);
        if (!samples) {
            return refuse(QStringLiteral("\"samples\" must be a whole number from 0 to %1")
                              .arg(SceneDescription::samplesAtMost));
        }
        scene.samples = *samples;
    }
    // This check runs whether or not "samples" was given, so it also applies to the scene's own
    // default for samples.
    if (scene.samples > 0 && scene.plot.isEmpty()) {
        return refuse(QStringLiteral("\"samples\" needs objects to \"plot\""));
    }

    if (object.contains(QStringLiteral("statistics"))) {
        const QJsonValue statistics = object.value(QStringLiteral("statistics"));
        // Only true or false are accepted; 1 and 0 are refused.
        if (!statistics.isBool()) {
            return refuse(QStringLiteral("\"statistics\" must be true or false"));
        }
        scene.statistics = statistics.toBool();
    }

    if (object.contains(QStringLiteral("refreshSeconds"))) {
        const auto seconds = wholeNumber(object.value(QStringLiteral("refreshSeconds")), 0, 3600);
        if (!seconds) {
            return refuse(
                QStringLiteral("\"refreshSeconds\" must be a whole number from 0 to 3600"));
        }
        scene.refreshSeconds = *seconds;
    }

    if (object.contains(QStringLiteral("timeoutMs"))) {
        // The accepted range is from 1000 to 600000, written with a digit separator.
        const auto timeout = wholeNumber(object.value(QStringLiteral("timeoutMs")), 1000, 600'000);
        if (!timeout) {
            return refuse(
                QStringLiteral("\"timeoutMs\" must be a whole number from 1000 to 600000"));
        }
        scene.timeoutMs = *timeout;
    }
    // A scene that passes every check comes back with an empty reason.
    return SceneReading{scene, {}};
}

}  // namespace delver::ui
