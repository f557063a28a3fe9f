// How the update check speaks to the user: its three alerts and opening a link.
#pragma once

#include <QString>
#include <QUrl>

#include "ui/update/UpdateFeed.h"

class QWidget;

namespace delver::ui {

// The update check's side that the user sees. The program uses UpdateAlertBoxes; tests script
// the answers. Every call is modal: it returns once the user has closed the alert.
// Main thread only.
class UpdateAlerts {
  public:
    // The buttons of the update alert, in their order; `closed` when it ended without one.
    enum class Choice { download, whatsNew, later, skipVersion, closed };

    virtual ~UpdateAlerts() = default;
    // "BACnet Delver <version> is available", with Download (the default), What's New, Later and,
    // when `offerSkip`, Skip This Version. The feed's texts are plain text.
    virtual Choice offerUpdate(const UpdateFeed& feed, const QString& installedVersion,
                               bool offerSkip) = 0;
    // "You're up to date".
    virtual void tellUpToDate(const QString& installedVersion) = 0;
    // "Can't Check for Updates" with the reason (a network or server error's description).
    virtual void tellCannotCheck(const QString& reason) = 0;
    // Opens an address the checker has already judged trusted, in the user's browser.
    virtual void openLink(const QUrl& address) = 0;
};

// The alerts as application-modal message boxes over `parent` (may be null) and links opened
// through QDesktopServices. The boxes carry the objectNames "updateAvailableAlert",
// "upToDateAlert" and "cannotCheckAlert".
class UpdateAlertBoxes : public UpdateAlerts {
  public:
    explicit UpdateAlertBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    Choice offerUpdate(const UpdateFeed& feed, const QString& installedVersion,
                       bool offerSkip) override;
    void tellUpToDate(const QString& installedVersion) override;
    void tellCannotCheck(const QString& reason) override;
    void openLink(const QUrl& address) override;

  private:
    QWidget* parent_;
};

}  // namespace delver::ui
