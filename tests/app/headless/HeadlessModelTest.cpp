// The model is the headless layer: it is made, logs and keeps its settings without a GUI
// application.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "app/CommunicationLog.h"
#include "app/DelverModel.h"
#include "app/SettingsStore.h"

namespace delver {
namespace {

// Both assertions check the premise of the test: an application object exists, yet it is no
// QGuiApplication, so the model below runs without anything a GUI application would give it.
TEST(HeadlessModelTest, AModelUnderAPlainCoreApplicationLogsInTheLightAppearance) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    ASSERT_EQ(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
    QTemporaryDir folder;
    const QString settings = folder.filePath("settings.ini");
    {
        // The first model is scoped to this block so it is destroyed before the second one opens
        // the same settings file; the second model then reads back both values set here.
        DelverModel model(SettingsStore(settings), DelverModel::Timings{});
        EXPECT_EQ(model.output().appearance(), LogAppearance::light);
        model.setShowTimestamps(false);
        model.logSystem("Headless");
        EXPECT_EQ(model.output().plainText(), QStringLiteral("--- Headless ---\n"));
        EXPECT_FALSE(model.outputIsEmpty());
        model.setRefreshSeconds(9);
    }
    DelverModel again(SettingsStore(settings), DelverModel::Timings{});
    EXPECT_EQ(again.refreshSeconds(), 9);
    EXPECT_FALSE(again.showTimestamps());
}

}  // namespace
}  // namespace delver
