/*
 * These tests cover readScene, which turns a scene's JSON text into a SceneReading holding either
 * a SceneDescription or an error text. The shared minimal text is left unclosed, so each test
 * appends its own keys and the closing brace. The tests check the defaults when only output,
 * language and device are given, and that every optional key is read. They also check each limit
 * at its accepted edge, one refusal per fault matched by a piece of its reason, and the screenshot
 * script's scene files once their placeholders are filled in.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "ui/drivers/SceneDescription.h"

namespace delver::ui {
namespace {

// The test text is copied into bytes as written, because readScene reads bytes.
QByteArray json(const std::string& text) {
    return QByteArray::fromStdString(text);
}

// The smallest scene the driver accepts, with room for more keys after it.
const std::string minimal =
    R"({"output": "/tmp/a.png", "language": "nl", "device": "Office Floor 3")";

// Absent keys give a size of 1280x800, one device, no object or plot, zero samples, statistics and
// refreshSeconds unset, and a timeout of 60000 ms.
TEST(SceneDescription, MinimalSceneTakesTheDefaults) {
    const SceneReading reading = readScene(json(minimal + "}"));
    ASSERT_TRUE(reading.scene) << reading.error.toStdString();
    const SceneDescription& scene = *reading.scene;
    EXPECT_EQ(scene.output, QStringLiteral("/tmp/a.png"));
    EXPECT_EQ(scene.language, Language::nl);
    EXPECT_EQ(scene.device, QStringLiteral("Office Floor 3"));
    EXPECT_EQ(scene.size, QSize(1280, 800));
    EXPECT_EQ(scene.devices, 1);
    EXPECT_TRUE(scene.object.isEmpty());
    EXPECT_TRUE(scene.plot.isEmpty());
    EXPECT_EQ(scene.samples, 0);
    EXPECT_FALSE(scene.statistics);
    EXPECT_FALSE(scene.refreshSeconds);
    EXPECT_EQ(scene.timeoutMs, 60'000);
    EXPECT_TRUE(reading.error.isEmpty());
}

// Every key gets a value other than its default, so reading a key wrongly cannot pass by matching
// the default.
TEST(SceneDescription, EveryKeyIsRead) {
    const SceneReading reading = readScene(json(minimal + R"(,
        "size": [1440, 900], "devices": 2, "object": "Room setpoint",
        "plot": ["Room temperature", "Supply air temperature"], "samples": 45,
        "statistics": false, "refreshSeconds": 1, "timeoutMs": 150000})"));
    ASSERT_TRUE(reading.scene) << reading.error.toStdString();
    const SceneDescription& scene = *reading.scene;
    EXPECT_EQ(scene.size, QSize(1440, 900));
    EXPECT_EQ(scene.devices, 2);
    EXPECT_EQ(scene.object, QStringLiteral("Room setpoint"));
    EXPECT_EQ(scene.plot, (QStringList{QStringLiteral("Room temperature"),
                                       QStringLiteral("Supply air temperature")}));
    EXPECT_EQ(scene.samples, 45);
    EXPECT_EQ(scene.statistics, std::optional<bool>(false));
    EXPECT_EQ(scene.refreshSeconds, std::optional<int>(1));
    EXPECT_EQ(scene.timeoutMs, 150'000);
}

// Each language's raw code, put into a scene, reads back as the same language. Every code that
// rawValue gives is therefore accepted.
TEST(SceneDescription, EveryLanguageCodeOfOursIsTaken) {
    for (const Language language : allLanguages) {
        const std::string code(rawValue(language));
        const SceneReading reading =
            readScene(json(R"({"output": "x.png", "device": "D", "language": ")" + code + R"("})"));
        ASSERT_TRUE(reading.scene) << code;
        EXPECT_EQ(reading.scene->language, language) << code;
    }
}

// Each accepted edge here sits next to a refused value: width 1100 and 3841, height 560 and 559,
// 16 and 17 plot entries, and 1000 and 1001 samples. A refreshSeconds of 0 is accepted, while -1
// is refused.
TEST(SceneDescription, LimitsAreInclusive) {
    const SceneReading smallest = readScene(json(minimal + R"(, "size": [1100, 560]})"));
    ASSERT_TRUE(smallest.scene) << smallest.error.toStdString();
    EXPECT_EQ(smallest.scene->size, QSize(1100, 560));
    const SceneReading largest = readScene(json(minimal + R"(, "size": [3840, 2160]})"));
    ASSERT_TRUE(largest.scene) << largest.error.toStdString();
    const SceneReading refreshOff = readScene(json(minimal + R"(, "refreshSeconds": 0})"));
    ASSERT_TRUE(refreshOff.scene);
    EXPECT_EQ(refreshOff.scene->refreshSeconds, std::optional<int>(0));
    // The first entry gets no leading comma. Index 0 adds "0", index 1 adds , "1", and so on to
    // "15"; the list is closed below.
    std::string sixteen = R"(, "plot": [)";
    for (int index = 0; index < 16; ++index) {
        sixteen += (index > 0 ? ", \"" : "\"") + std::to_string(index) + "\"";
    }
    const SceneReading full = readScene(json(minimal + sixteen + R"(], "samples": 1000})"));
    ASSERT_TRUE(full.scene) << full.error.toStdString();
    EXPECT_EQ(full.scene->plot.size(), 16);
}

// what names the case in failure output, and text is the whole JSON given to readScene.
struct Refusal {
    const char* what;
    std::string text;
    // A piece of the reason, so each case is refused for its own fault.
    const char* reason;
};

TEST(SceneDescription, BadScenesAreRefusedWithTheirReason) {
    // This builds the same kind of list with entries "0" to "16", seventeen in all, one past the
    // accepted sixteen.
    const std::string sixteenAndOne = [] {
        std::string list = "[";
        for (int index = 0; index < 17; ++index) {
            list += (index > 0 ? ", \"" : "\"") + std::to_string(index) + "\"";
        }
        return list + "]";
    }();
    // Each case breaks one rule of an otherwise readable scene. "sample" is refused as an unknown
    // key rather than taken for "samples". "samples without plot" is refused with its own reason
    // even though 5 is within range.
    const std::vector<Refusal> cases{
        {"not JSON", "{\"output\": ", "not JSON"},
        {"a list", "[1, 2]", "JSON object"},
        {"no output", R"({"language": "en", "device": "D"})", "\"output\""},
        {"output not PNG", R"({"output": "a.jpg", "language": "en", "device": "D"})", "\"output\""},
        {"output not text", R"({"output": 5, "language": "en", "device": "D"})", "\"output\""},
        {"no language", R"({"output": "a.png", "device": "D"})", "\"language\""},
        {"language not ours", R"({"output": "a.png", "language": "it", "device": "D"})",
         "\"language\""},
        {"language with region", R"({"output": "a.png", "language": "nl-NL", "device": "D"})",
         "\"language\""},
        {"language in capitals", R"({"output": "a.png", "language": "EN", "device": "D"})",
         "\"language\""},
        {"no device", R"({"output": "a.png", "language": "en"})", "\"device\""},
        {"blank device", R"({"output": "a.png", "language": "en", "device": "  "})", "\"device\""},
        {"unknown key", minimal + R"(, "zoom": 2})", "unknown key \"zoom\""},
        {"mistyped key", minimal + R"(, "sample": 2})", "unknown key \"sample\""},
        {"size too narrow", minimal + R"(, "size": [1099, 800]})", "\"size\""},
        {"size too low", minimal + R"(, "size": [1280, 559]})", "\"size\""},
        {"size too wide", minimal + R"(, "size": [3841, 800]})", "\"size\""},
        {"size of one number", minimal + R"(, "size": [1280]})", "\"size\""},
        {"size of three numbers", minimal + R"(, "size": [1280, 800, 1]})", "\"size\""},
        {"size with a fraction", minimal + R"(, "size": [1280.5, 800]})", "\"size\""},
        {"size as text", minimal + R"(, "size": "1280x800"})", "\"size\""},
        {"no devices", minimal + R"(, "devices": 0})", "\"devices\""},
        {"blank object", minimal + R"(, "object": ""})", "\"object\""},
        {"object not text", minimal + R"(, "object": 3})", "\"object\""},
        {"plot not a list", minimal + R"(, "plot": "Room temperature"})", "\"plot\""},
        {"plot too long", minimal + R"(, "plot": )" + sixteenAndOne + "}", "\"plot\""},
        {"plot twice", minimal + R"(, "plot": ["A", "A"]})", "\"plot\""},
        {"plot blank", minimal + R"(, "plot": ["A", ""]})", "\"plot\""},
        {"samples negative", minimal + R"(, "plot": ["A"], "samples": -1})", "\"samples\""},
        {"samples too many", minimal + R"(, "plot": ["A"], "samples": 1001})", "\"samples\""},
        {"samples without plot", minimal + R"(, "samples": 5})", "needs objects"},
        {"statistics as text", minimal + R"(, "statistics": "yes"})", "\"statistics\""},
        {"refresh negative", minimal + R"(, "refreshSeconds": -1})", "\"refreshSeconds\""},
        {"refresh fraction", minimal + R"(, "refreshSeconds": 0.5})", "\"refreshSeconds\""},
        {"timeout too short", minimal + R"(, "timeoutMs": 999})", "\"timeoutMs\""},
        {"timeout too long", minimal + R"(, "timeoutMs": 600001})", "\"timeoutMs\""},
    };
    // EXPECT, not ASSERT, so one run reports every case that is accepted or refused for the wrong
    // reason.
    for (const Refusal& refusal : cases) {
        const SceneReading reading = readScene(json(refusal.text));
        EXPECT_FALSE(reading.scene) << refusal.what;
        // A substring is checked, not the whole message, so the wording around the key name can
        // change.
        EXPECT_TRUE(reading.error.contains(QString::fromUtf8(refusal.reason)))
            << refusal.what << ": " << reading.error.toStdString();
    }
}

// The scenes the screenshot script uses are scenes the driver accepts, once filled in.
TEST(SceneDescription, TheScriptsScenesAreAccepted) {
    // DELVER_SOURCE_DIR is a string literal joined to the path at compile time.
    const QDir folder(QStringLiteral(DELVER_SOURCE_DIR "/scripts/help-screenshots"));
    for (const QString& name : {QStringLiteral("overview"), QStringLiteral("graph")}) {
        QFile file(folder.filePath(name + QStringLiteral(".json")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray text = file.readAll();
        text.replace("@OUTPUT@", "/tmp/" + name.toUtf8() + "-fr.png");
        text.replace("@LANGUAGE@", "fr");
        const SceneReading reading = readScene(text);
        ASSERT_TRUE(reading.scene) << name.toStdString() << ": " << reading.error.toStdString();
        EXPECT_EQ(reading.scene->language, Language::fr);
        EXPECT_EQ(reading.scene->output,
                  QStringLiteral("/tmp/") + name + QStringLiteral("-fr.png"));
        // Each of these scenes must name an object.
        EXPECT_FALSE(reading.scene->object.isEmpty()) << name.toStdString();
    }
}

}  // namespace
}  // namespace delver::ui
