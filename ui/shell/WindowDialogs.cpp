// The confirmations and save panels the model asks of the windows.
#include "ui/shell/WindowDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "ui/widgets/TextStyles.h"

namespace delver::ui {

bool WindowDialogs::confirm(const std::string& title, const std::string& text,
                            const std::string& confirmButton, const std::string& cancelButton) {
    QMessageBox box(parent_);
    box.setObjectName("confirmDialog");
    box.setIcon(QMessageBox::Warning);
    // Texts may carry a device's name: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // The title serves both as the window's title and as the box's main text, with the body below
    // it as informative text.
    box.setWindowTitle(shownSentence(title));
    box.setText(shownSentence(title));
    box.setInformativeText(shownSentence(text));
    makePlain(box);
    QPushButton* accept =
        box.addButton(QString::fromStdString(confirmButton), QMessageBox::AcceptRole);
    // The project's own word: Qt's translation may lack the language.
    QPushButton* cancel =
        box.addButton(QString::fromStdString(cancelButton), QMessageBox::RejectRole);
    // Cancel is both the default and the Escape button, so Enter or Escape alone never confirms.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // Only a click on the confirm button gives true; Escape or any other way of closing gives
    // false.
    return box.clickedButton() == accept;
}

std::optional<std::string> WindowDialogs::saveLocation(const std::string& proposedName,
                                                       const std::string& fileExtension) {
    // Proposes the Documents folder, or the home folder where the platform names none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    const QString extension = QString::fromStdString(fileExtension);
    QFileDialog dialog(parent_);
    dialog.setObjectName("saveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    // For an extension "csv", a name typed as "report" is saved as "report.csv", and the filter
    // "*.csv" lists only such files.
    dialog.setDefaultSuffix(extension);
    dialog.setNameFilter(QStringLiteral("*.") + extension);
    dialog.selectFile(QString::fromStdString(proposedName));
    // A cancelled dialog, or an accepted one that hands back no file, gives no location; otherwise
    // the first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace delver::ui
