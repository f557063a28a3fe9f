/*
 * Checks the shortcut table: every command and key string appears once, each key string parses as
 * exactly one Qt key sequence and prints back in the same portable spelling, and the start/stop,
 * find-devices and help commands land on Ctrl+R, Ctrl+Shift+F and F1.
 */
#include <gtest/gtest.h>

#include <QKeySequence>
#include <QString>
#include <set>
#include <string>

#include "localization/Shortcuts.h"

namespace delver {
namespace {

TEST(ShortcutsTest, EveryShortcutIsOneDistinctQtKeySequence) {
    std::set<std::string_view> commands;
    std::set<std::string_view> keys;
    for (const auto& shortcut : Shortcuts::all) {
        EXPECT_TRUE(commands.insert(shortcut.command).second) << shortcut.command;
        EXPECT_TRUE(keys.insert(shortcut.keys).second) << shortcut.keys;
        const QString text =
            QString::fromUtf8(shortcut.keys.data(), static_cast<qsizetype>(shortcut.keys.size()));
        // PortableText keeps the spelling independent of the platform, and a count of one rules
        // out chord sequences such as "Ctrl+K, Ctrl+S".
        const QKeySequence sequence = QKeySequence::fromString(text, QKeySequence::PortableText);
        EXPECT_EQ(sequence.count(), 1) << shortcut.keys;
        // Qt reads it back to the same text: the spelling is Qt's own.
        EXPECT_EQ(sequence.toString(QKeySequence::PortableText), text) << shortcut.keys;
    }
}

TEST(ShortcutsTest, TheKeysOfTheMainCommands) {
    EXPECT_EQ(QKeySequence::fromString("Ctrl+R"), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(QKeySequence::fromString(QString::fromUtf8(Shortcuts::startStop.data())),
              QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(QKeySequence::fromString(QString::fromUtf8(Shortcuts::findDevices.data())),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    EXPECT_EQ(QKeySequence::fromString(QString::fromUtf8(Shortcuts::help.data())),
              QKeySequence(Qt::Key_F1));
}

}  // namespace
}  // namespace delver
