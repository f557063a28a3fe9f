// The update check: fetches the feed over HTTPS, compares versions and offers a newer one.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

#include "app/SettingsStore.h"
#include "ui/update/UpdateAlerts.h"
#include "ui/update/UpdateFeed.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace delver::ui {

// What an UpdateChecker is built with; the defaults are the program's own.
struct UpdateCheckerSetup {
    // Empty: this build has no feed; the launch check never runs and a check on demand says it
    // cannot check. Otherwise an address that isUsableFeedAddress accepts.
    QUrl feedAddress = builtInUpdateFeedAddress();
    QString installedVersion = builtInVersion();
    // Authorities trusted for the feed's certificate; empty: the system's. Tests hand in their own.
    QList<QSslCertificate> trustedAuthorities;
    std::chrono::milliseconds launchDelay{3'000};
    std::chrono::milliseconds transferTimeout{15'000};
    // The current time (tests move it to try the once-a-day rule).
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

// The one update checker of the program. Settings (and nothing else) in `settings`:
// "checkForUpdatesAutomatically" (strict boolean; absent or not a boolean: on),
// "lastUpdateCheck" (ISO 8601 UTC text, written after every successful fetch) and
// "skippedUpdateVersion" (the feed's version text as it came, when the user skips it).
//
// A check fetches the feed (GET, no cache, HTTPS only: redirects must stay https, TLS errors are
// never ignored, the body is capped at updateFeedBodyLimit), stores "lastUpdateCheck" on success
// and then, through `alerts`: offers a newer version (an automatic check stays silent for the
// skipped version and offers no Skip button when asked for by the user), says "up to date" or
// "can't check" only when the user asked. Only one check runs at a time.
//
// Wiring: a "Check for Updates…" action calls checkNow() and is disabled while checking()
// (checkingChanged); a checkable "Check for Updates Automatically" action mirrors automatic()
// (automaticChanged) and calls setAutomatic(); the program calls checkAtLaunch() once its main
// window is shown.
//
// Main thread only; `alerts` must outlive the checker. Destroying the checker abandons a check in
// flight without any alert.
class UpdateChecker : public QObject {
    Q_OBJECT

  public:
    UpdateChecker(SettingsStore settings, UpdateAlerts& alerts, UpdateCheckerSetup setup = {},
                  QObject* parent = nullptr);
    ~UpdateChecker() override;
    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // Whether the launch check is on; read from the settings when the checker was made.
    bool automatic() const { return automatic_; }
    // Publishes (automaticChanged) and then stores the choice.
    void setAutomatic(bool on);
    // From the start of a check until it has finished, its alert closed included.
    bool checking() const { return checking_; }
    // Whether this build has a feed to check.
    bool hasFeed() const { return !setup_.feedAddress.isEmpty(); }
    const QUrl& feedAddress() const { return setup_.feedAddress; }
    const QString& installedVersion() const { return setup_.installedVersion; }

    // Whether the launch check is due: automatic, a feed, and no successful check within the last
    // 24 hours. A "lastUpdateCheck" that cannot be read, or lies more than 24 hours in the future
    // (a clock that was wrong once), counts as due.
    bool isDue() const;
    // Once, when the program has launched: when due, one automatic check after the launch delay.
    // Returns at once.
    void checkAtLaunch();
    // The user's "Check for Updates…"; returns at once (nothing happens while checking).
    void checkNow() { check(true); }
    // Starts a check unless one is running; returns at once. checkFinished() follows its end.
    void check(bool userInitiated);

  signals:
    void automaticChanged(bool on);
    void checkingChanged(bool checking);
    // A check has ended, after any alert it showed was closed.
    void checkFinished();

  private:
    void setChecking(bool on);
    void startFetch();
    // The reply is the one in flight (reply_); handed in so the handlers never read a null.
    void onReadyRead(QNetworkReply& reply);
    void onFinished(QNetworkReply& reply);
    void settle(std::optional<UpdateFeed> feed, const QString& failure);
    void conclude(const std::optional<UpdateFeed>& feed, const QString& failure);
    void offer(const UpdateFeed& feed);

    SettingsStore settings_;
    UpdateAlerts& alerts_;
    UpdateCheckerSetup setup_;
    QNetworkAccessManager* network_ = nullptr;
    bool automatic_ = true;
    bool checking_ = false;
    bool userInitiated_ = false;
    QPointer<QNetworkReply> reply_;
    QByteArray body_;
};

}  // namespace delver::ui
