// Qt's own texts follow the language of the program's texts: its translation installed for
// Dutch, German, French and Spanish, none for English, nothing when the file is missing or bad.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTranslator>
#include <memory>

#include "ui/shell/QtTranslations.h"

namespace delver::ui {
namespace {

// Takes an installed translator off the application again, so the next test starts in English.
struct Uninstall {
    void operator()(QTranslator* translator) const {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
};
using Installed = std::unique_ptr<QTranslator, Uninstall>;

QString qtCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// The standard Cancel button as Qt labels it, mnemonic marker left out.
QString cancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&'));
}

TEST(QtTranslationsTest, EachTranslatedLanguageGetsQtsOwnWords) {
    struct Case {
        Language language;
        const char* cancel;
    };
    for (const Case c : {Case{Language::nl, "Annuleren"}, Case{Language::de, "Abbrechen"},
                         Case{Language::fr, "Annuler"}, Case{Language::es, "Cancelar"}}) {
        const Installed translator(installQtTranslation(c.language));
        ASSERT_NE(translator, nullptr)
            << rawValue(c.language) << " in " << qtTranslationsFolder().toStdString();
        EXPECT_EQ(translator->language().left(2),
                  QString::fromLatin1(rawValue(c.language).data(), 2));
        EXPECT_EQ(translator->parent(), QCoreApplication::instance());
        EXPECT_EQ(qtCancel(), QString::fromUtf8(c.cancel));
        EXPECT_EQ(cancelButtonText(), QString::fromUtf8(c.cancel));
    }
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

TEST(QtTranslationsTest, EnglishNeedsNone) {
    const Installed translator(installQtTranslation(Language::en));
    EXPECT_EQ(translator, nullptr);
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancel"));
}

TEST(QtTranslationsTest, AMissingOrUnreadableFileInstallsNothing) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    EXPECT_EQ(Installed(installQtTranslation(Language::de, folder.path())), nullptr);
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));

    QFile garbage(folder.filePath(QStringLiteral("qtbase_de.qm")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a translation file");
    garbage.close();
    EXPECT_EQ(Installed(installQtTranslation(Language::de, folder.path())), nullptr);
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(cancelButtonText(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace delver::ui
