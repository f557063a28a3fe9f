// Texts name the program's shortcuts the way the menus do, in every language: in German, with
// Qt's German translation, "Strg+R" in the tooltips as in the menus.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <memory>

#include "localization/L10nCore.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/shell/EmptyState.h"
#include "ui/shell/Menus.h"
#include "ui/shell/QtTranslations.h"
#include "ui/widgets/ShortcutNames.h"

namespace delver::ui {
namespace {

// Qt's German translation and the program's German texts, both taken away again after the test;
// made before the fixture's window, whose texts are read when it is built.
struct InGermanWithQtsTranslation {
    struct Uninstall {
        void operator()(QTranslator* translator) const {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    };
    std::unique_ptr<QTranslator, Uninstall> qt{installQtTranslation(Language::de)};
    L10n::ScopedLanguage texts{Language::de};
};
class GermanShortcutNamesTest : public InGermanWithQtsTranslation, public ShellTest {};

TEST_F(GermanShortcutNamesTest, QuotedShortcutsAreNamedAsTheMenusNameThem) {
    ASSERT_NE(qt, nullptr) << "Qt's German translation is not installed";
    struct Case {
        const char* text;
        const char* named;
    };
    for (const Case c : {
             Case{"Starten (Ctrl+R)", "Starten (Strg+R)"},
             Case{"(Ctrl+Shift+F) und Ctrl+S", "(Strg+Umschalt+F) und Strg+S"},
             Case{"Ctrl+Shift+E, Ctrl+K, F1", "Strg+Umschalt+E, Strg+K, F1"},
             // Not one of the program's shortcuts, or not a whole one: as it is.
             Case{"Ctrl+Q", "Ctrl+Q"},
             Case{"Ctrl+Rx xCtrl+R Ctrl+R+", "Ctrl+Rx xCtrl+R Ctrl+R+"},
             Case{"<b>Ctrl+R</b>", "<b>Strg+R</b>"},
         }) {
        EXPECT_EQ(withShortcutNames(std::string(c.text)).toStdString(), c.named) << c.text;
    }
}

TEST_F(GermanShortcutNamesTest, NoTextOfTheWindowNamesAShortcutOtherwiseThanItsMenu) {
    ASSERT_NE(qt, nullptr) << "Qt's German translation is not installed";
    const QString startStop =
        window().menus().startStop()->shortcut().toString(QKeySequence::NativeText);
    ASSERT_EQ(startStop, QStringLiteral("Strg+R"));
    EXPECT_TRUE(window().menus().startStop()->toolTip().contains(startStop));
    EXPECT_TRUE(child<EmptyState>("emptyState")->explanation().text().contains(startStop));
    for (const QWidget* widget : window().findChildren<QWidget*>()) {
        EXPECT_FALSE(widget->toolTip().contains(QStringLiteral("Ctrl+")))
            << widget->objectName().toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            EXPECT_FALSE(label->text().contains(QStringLiteral("Ctrl+")))
                << widget->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace delver::ui
