// How the update check speaks to the user: its three alerts as message boxes, links in the browser.
#include "ui/update/UpdateAlerts.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>

#include "localization/L10nErrors.h"
#include "localization/L10nHeader.h"
#include "localization/L10nUpdates.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

namespace {

// A message box whose texts are never read as markup: the feed's and the network's texts are
// untrusted.
void preparePlain(QMessageBox& box, const char* name, const QString& message,
                  const QString& informative) {
    box.setObjectName(QString::fromLatin1(name));
    // ApplicationModal blocks every window of the application, not only the parent, which may be
    // null.
    box.setWindowModality(Qt::ApplicationModal);
    // Plain text format stops the feed's or the network's text from being interpreted as rich
    // text.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(QMessageBox::Information);
    box.setText(message);
    box.setWindowTitle(qText(L10n::Header::appName()));
    box.setInformativeText(informative);
    makePlain(box);
}

void showPlain(QWidget* parent, const char* name, const QString& message,
               const QString& informative) {
    // The box lives on the stack: exec() runs a nested event loop, and the box is destroyed when
    // this function returns.
    QMessageBox box(parent);
    preparePlain(box, name, message, informative);
    // The single button takes AcceptRole, and its result is ignored.
    box.addButton(qText(L10n::Errors::okButton()), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

UpdateAlerts::Choice UpdateAlertBoxes::offerUpdate(const UpdateFeed& feed,
                                                   const QString& installedVersion,
                                                   bool offerSkip) {
    QMessageBox box(parent_);
    preparePlain(box, "updateAvailableAlert",
                 qText(L10n::Updates::availableTitle(feed.version.toStdString())),
                 qText(L10n::Updates::availableText(installedVersion.toStdString())));
    QPushButton* download =
        box.addButton(qText(L10n::Updates::downloadButton()), QMessageBox::AcceptRole);
    download->setObjectName(QStringLiteral("updateDownloadButton"));
    QPushButton* whatsNew =
        box.addButton(qText(L10n::Updates::whatsNewButton()), QMessageBox::ActionRole);
    whatsNew->setObjectName(QStringLiteral("updateWhatsNewButton"));
    QPushButton* later =
        box.addButton(qText(L10n::Updates::laterButton()), QMessageBox::RejectRole);
    later->setObjectName(QStringLiteral("updateLaterButton"));
    QPushButton* skip = nullptr;
    if (offerSkip) {
        skip =
            box.addButton(qText(L10n::Updates::skipVersionButton()), QMessageBox::DestructiveRole);
        skip->setObjectName(QStringLiteral("updateSkipButton"));
    }
    // Return presses Download. Escape, and closing the window, act as Later.
    box.setDefaultButton(download);
    box.setEscapeButton(later);
    box.exec();
    // The choice is found by comparing button pointers, because exec() does not return a usable
    // code for custom buttons added with roles.
    const QAbstractButton* pressed = box.clickedButton();
    if (pressed == download)
        return Choice::download;
    if (pressed == whatsNew)
        return Choice::whatsNew;
    if (pressed == later)
        return Choice::later;
    // The null check matters: if no button was clicked, pressed is null, and without it a null
    // skip would match and wrongly report skipVersion.
    if (skip != nullptr && pressed == skip)
        return Choice::skipVersion;
    return Choice::closed;
}

void UpdateAlertBoxes::tellUpToDate(const QString& installedVersion) {
    showPlain(parent_, "upToDateAlert", qText(L10n::Updates::upToDateTitle()),
              qText(L10n::Updates::upToDateText(installedVersion.toStdString())));
}

void UpdateAlertBoxes::tellCannotCheck(const QString& reason) {
    showPlain(parent_, "cannotCheckAlert", qText(L10n::Updates::cantCheckTitle()),
              qText(L10n::Updates::cantCheckText(reason.toStdString())));
}

void UpdateAlertBoxes::openLink(const QUrl& address) {
    // The result of the open is ignored, so a failure to open is not reported to the user.
    QDesktopServices::openUrl(address);
}

}  // namespace delver::ui
