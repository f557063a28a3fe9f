// The confirmations and save panels the model asks of the windows, answered as a user would.
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/FileNames.h"
#include "tests/ui/support/ShellFixture.h"
#include "ui/shell/WindowDialogs.h"

namespace delver::ui {
namespace {

using WindowDialogsTest = ShellTest;

// Runs `answer` on the modal dialog once it is open.
template <typename Dialog>
void whenOpen(std::function<void(Dialog&)> answer) {
    QTimer::singleShot(0, [answer] {
        uitest::runUntil([] { return qobject_cast<Dialog*>(QApplication::activeModalWidget()); });
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
        }
    });
}

// Clicks the button of the box with this text; without one, the test fails and the box closes.
void click(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    box.reject();
}

TEST_F(WindowDialogsTest, AConfirmationIsTrueOnlyForItsConfirmButtonAndShowsTextsPlain) {
    WindowDialogs dialogs;
    dialogs.setParentWindow(&window());
    QString shownText;
    std::vector<Qt::TextFormat> formats;
    QStringList buttons;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        shownText = box.informativeText();
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            formats.push_back(label->textFormat());
            EXPECT_FALSE(label->openExternalLinks());
        }
        for (QAbstractButton* button : box.buttons()) {
            buttons.append(button->text());
        }
        click(box, "Herstarten");
    });
    EXPECT_TRUE(dialogs.confirm("Restart <b>AHU</b>?", "<a href=\"x:y\">AHU</a> restarts.",
                                "Herstarten", "Annuleren"));
    // The cancel button carries the text it is given, not Qt's own.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Annuleren", "Herstarten"}));
    EXPECT_EQ(shownText, QStringLiteral("<a href=\"x:y\">AHU</a> restarts."));
    // The informative label too: Qt makes it itself, rich text and with links open by default.
    EXPECT_GE(formats.size(), 2u);
    for (const Qt::TextFormat format : formats) {
        EXPECT_EQ(format, Qt::PlainText);
    }

    whenOpen<QMessageBox>([](QMessageBox& box) { click(box, "Annuleren"); });
    EXPECT_FALSE(dialogs.confirm("Restart?", "It restarts.", "Herstarten", "Annuleren"));
    whenOpen<QMessageBox>([](QMessageBox& box) { box.reject(); });
    EXPECT_FALSE(dialogs.confirm("Restart?", "It restarts.", "Herstarten", "Annuleren"));
}

// A device named with a right-to-left override would turn the rest of the title round: the
// control shows as an escape, the line breaks of the explanation stay.
TEST_F(WindowDialogsTest, AConfirmationShowsADevicesBidiControlsAsEscapes) {
    WindowDialogs dialogs;
    dialogs.setParentWindow(&window());
    QString title;
    QString text;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        title = box.text();
        text = box.informativeText();
        click(box, "Annuleren");
    });
    EXPECT_FALSE(dialogs.confirm("Restart report\u202Evsc.exe?", "It restarts.\nAt once \u2067x",
                                 "Herstarten", "Annuleren"));
    EXPECT_EQ(title, QStringLiteral("Restart report\\u{202E}vsc.exe?"));
    EXPECT_EQ(text, QStringLiteral("It restarts.\nAt once \\u{2067}x"));
}

TEST_F(WindowDialogsTest, ASavePanelProposesTheNameAndACancelGivesNothing) {
    WindowDialogs dialogs;
    dialogs.setParentWindow(&window());
    QString proposed;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        proposed = dialog.findChild<QLineEdit*>() ? dialog.findChild<QLineEdit*>()->text() : "";
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.saveLocation("Delver log.txt", "txt").has_value());
    EXPECT_EQ(proposed, QStringLiteral("Delver log.txt"));

    QTemporaryDir folder;
    const QString chosen = folder.filePath("objects");
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(chosen);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    const auto path = dialogs.saveLocation("objects.csv", "csv");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(QString::fromStdString(*path), chosen + ".csv");
}

// Qt's own save panel reads a name holding quotes as a quoted list of names; whatever a device or
// object is called, both exports write the very file the panel proposed and showed.
TEST_F(WindowDialogsTest, BothExportsWriteTheFileTheSavePanelProposesWhateverTheNames) {
    struct Case {
        std::string device;
        std::string object;
    };
    const std::vector<Case> cases{
        {"AHU \"North\" wing", "Supply \"air\" temperature"},
        {"\"file\" \"..-etc-hostname\"", "\"a\"\"b\""},
        {"~root", "~"},
        {"Boiler *?[a] house", "Valve ?* position"},
    };
    for (const Case& c : cases) {
        ObjectEntry entry = object(1, c.object);
        DeviceEntry named = device(7, DeviceEntry::Status::ready(), {entry});
        named.name = c.device;
        Access::setDevices(model(), {named});
        model().setSelectedDeviceID(model().devices().front().id);
        model().setSelectedObjectID(entry.id);
        TrendPoint record;
        record.time = "2026-03-01 00:00:00";
        record.text = "21.5";
        Access::setTrend(model(), {record});
        for (const bool trend : {false, true}) {
            const std::string where = c.device + (trend ? " trend" : " objects");
            QTemporaryDir folder;
            QString shown;
            whenOpen<QFileDialog>([&](QFileDialog& dialog) {
                auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
                ASSERT_NE(name, nullptr);
                shown = name->text();
                dialog.setDirectory(folder.path());
                // Moving to another folder keeps the proposed name; the user only confirms.
                EXPECT_EQ(name->text(), shown);
                QMetaObject::invokeMethod(&dialog, "accept");
            });
            if (trend) {
                model().exportTrendCSV();
            } else {
                model().exportObjectsCSV();
            }
            const std::string proposed = csvFileName(trend ? c.object : c.device + "-objects");
            EXPECT_EQ(shown.toStdString(), proposed) << where;
            // The one file written has exactly the name shown.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{shown}) << where;
            EXPECT_FALSE(model().errorMessage().has_value()) << where;
        }
    }
}

}  // namespace
}  // namespace delver::ui
