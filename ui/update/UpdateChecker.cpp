// The update check: fetches the feed over HTTPS, compares versions and offers a newer one.
#include "ui/update/UpdateChecker.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

#include "localization/L10nUpdates.h"
#include "ui/update/TrustedLink.h"
#include "ui/update/UpdateVersion.h"

namespace delver::ui {

namespace {

// These are the settings keys for the automatic-check switch, the last successful check's time and
// the version the user chose to skip.
constexpr char automaticKey[] = "checkForUpdatesAutomatically";
constexpr char lastCheckKey[] = "lastUpdateCheck";
constexpr char skippedKey[] = "skippedUpdateVersion";
constexpr qint64 secondsPerDay = 86'400;
constexpr int redirectLimit = 5;

}  // namespace

UpdateChecker::UpdateChecker(SettingsStore settings, UpdateAlerts& alerts, UpdateCheckerSetup setup,
                             QObject* parent)
    : QObject(parent), settings_(std::move(settings)), alerts_(alerts), setup_(std::move(setup)) {
    // An unusable address is cleared to an empty QUrl, which hasFeed() then reports as no feed. A
    // check then fails with the no-address reason.
    if (!isUsableFeedAddress(setup_.feedAddress))
        setup_.feedAddress = QUrl();
    if (setup_.installedVersion.isEmpty())
        setup_.installedVersion = QStringLiteral("0");
    // The switch defaults to on when the setting is absent.
    automatic_ = settings_.strictBooleanOr(automaticKey, true);
}

UpdateChecker::~UpdateChecker() {
    if (QNetworkReply* reply = reply_) {
        // Disconnecting before abort() keeps the aborted reply's finished signal from reaching a
        // checker that is being destroyed.
        reply->disconnect(this);
        reply->abort();
    }
}

void UpdateChecker::setAutomatic(bool on) {
    automatic_ = on;
    emit automaticChanged(on);
    settings_.setBoolean(automaticKey, on);
}

bool UpdateChecker::isDue() const {
    if (!automatic_ || !hasFeed())
        return false;
    const std::optional<std::string> stored = settings_.text(lastCheckKey);
    // A missing or unparsable timestamp makes the check due.
    if (!stored)
        return true;
    const QDateTime last =
        QDateTime::fromString(QString::fromStdString(*stored), Qt::ISODateWithMs);
    if (!last.isValid())
        return true;
    // If the last check was at 10:00 yesterday and it is now 10:00, elapsed is 86400 and the check
    // is due. A stored time two days ahead gives -172800, which is below -86400, so the check is
    // due too.
    const qint64 elapsed = last.secsTo(setup_.now());
    // A date far in the future would otherwise switch the check off until the clock reaches it.
    return elapsed >= secondsPerDay || elapsed < -secondsPerDay;
}

void UpdateChecker::checkAtLaunch() {
    if (!isDue())
        return;
    // The timer is bound to this checker, so destroying the checker cancels the pending check. A
    // launch check is not user-initiated, so failures and the up-to-date result stay silent.
    QTimer::singleShot(setup_.launchDelay, this, [this] { check(false); });
}

void UpdateChecker::check(bool userInitiated) {
    // Only one check runs at a time. A second call is dropped even when the user asks, and
    // userInitiated_ keeps the first call's value.
    if (checking_)
        return;
    userInitiated_ = userInitiated;
    setChecking(true);
    if (!hasFeed()) {
        // Concluded from the event loop, as every check is: the caller has returned first.
        QTimer::singleShot(0, this, [this] {
            settle(std::nullopt, QString::fromStdString(L10n::Updates::noAddressReason()));
        });
        return;
    }
    startFetch();
}

void UpdateChecker::setChecking(bool on) {
    if (checking_ == on)
        return;
    checking_ = on;
    emit checkingChanged(on);
}

void UpdateChecker::startFetch() {
    QNetworkRequest request(setup_.feedAddress);
    // The feed is always fetched from the network and never stored in the cache, so a new version
    // shows up at once.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // With this policy each redirect waits until redirectAllowed is emitted, which happens only
    // after the target passes the HTTPS check below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(redirectLimit);
    request.setTransferTimeout(static_cast<int>(setup_.transferTimeout.count()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // A non-empty authority list replaces the default CA set entirely rather than adding to it.
    if (!setup_.trustedAuthorities.isEmpty())
        tls.setCaCertificates(setup_.trustedAuthorities);
    request.setSslConfiguration(tls);

    body_.clear();
    // Made at the first fetch: most launches fetch nothing, and the manager costs the window's
    // start a millisecond.
    if (network_ == nullptr)
        network_ = new QNetworkAccessManager(this);
    QNetworkReply* reply = network_->get(request);
    // reply_ marks the current transfer. Each handler compares against it, so signals from a reply
    // that settle() has dropped are ignored.
    reply_ = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (reply != reply_)
            return;
        if (target.scheme() == QLatin1String("https") && target.userInfo().isEmpty()) {
            emit reply->redirectAllowed();
        } else {
            settle(std::nullopt, QString::fromStdString(L10n::Updates::notHttpsReason()));
        }
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (reply == reply_)
            onReadyRead(*reply);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (reply == reply_)
            onFinished(*reply);
    });
}

void UpdateChecker::onReadyRead(QNetworkReply& reply) {
    // The check runs before reading, so the buffer never exceeds the limit. With a limit of 1200,
    // for example, 1000 buffered plus 500 available bytes settles with the too-long reason.
    if (body_.size() + reply.bytesAvailable() > updateFeedBodyLimit) {
        settle(std::nullopt, QString::fromStdString(L10n::Updates::tooLongReason()));
        return;
    }
    body_.append(reply.readAll());
}

void UpdateChecker::onFinished(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A non-200 status is reported in preference to the network error. A 404, for example, gives
    // badStatusReason(404) rather than the library's text.
    if (status.isValid() && status.toInt() != 200) {
        settle(std::nullopt,
               QString::fromStdString(L10n::Updates::badStatusReason(status.toInt())));
        return;
    }
    if (reply.error() != QNetworkReply::NoError) {
        // The network library's own description, in the language of its installed translation.
        settle(std::nullopt, reply.errorString());
        return;
    }
    const QString notAFeed = QString::fromStdString(L10n::Updates::notAFeedReason());
    // No status code means no HTTP response was received.
    if (!status.isValid()) {
        settle(std::nullopt, notAFeed);
        return;
    }
    // Drains bytes that arrived after the last readyRead. On overflow this settles and nulls
    // reply_.
    onReadyRead(reply);
    if (reply_ == nullptr)
        return;  // over the limit: already settled
    std::optional<UpdateFeed> feed = parseUpdateFeed(body_);
    if (!feed) {
        settle(std::nullopt, notAFeed);
        return;
    }
    settle(std::move(feed), QString());
}

// Ends the transfer at once and concludes from the event loop, outside the reply's signals.
void UpdateChecker::settle(std::optional<UpdateFeed> feed, const QString& failure) {
    // reply_ is cleared and disconnected before abort(), so the abort's own finished signal does
    // not reach onFinished. deleteLater is used because this may run inside one of the reply's
    // signals.
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    body_.clear();
    // The result is delivered on a later event-loop turn, so alerts and checkFinished never run
    // inside a network signal or before check() returns.
    QTimer::singleShot(0, this,
                       [this, feed = std::move(feed), failure] { conclude(feed, failure); });
}

void UpdateChecker::conclude(const std::optional<UpdateFeed>& feed, const QString& failure) {
    if (feed) {
        // The time is stored as UTC only when a feed parsed. A failed check leaves the old time,
        // so the next launch tries again.
        settings_.setText(lastCheckKey,
                          setup_.now().toUTC().toString(Qt::ISODateWithMs).toStdString());
        if (isNewerVersion(feed->version.toStdString(), setup_.installedVersion.toStdString())) {
            offer(*feed);
        } else if (userInitiated_) {
            alerts_.tellUpToDate(setup_.installedVersion);
        }
    } else if (userInitiated_) {
        alerts_.tellCannotCheck(failure);
    }
    // Checking is cleared before checkFinished is emitted, so listeners already see the idle
    // state.
    setChecking(false);
    emit checkFinished();
}

void UpdateChecker::offer(const UpdateFeed& feed) {
    // A skipped version is hidden only from automatic checks, and Skip is offered only there. A
    // user-initiated check always shows the newer version.
    if (!userInitiated_ && settings_.text(skippedKey) == feed.version.toStdString())
        return;
    switch (alerts_.offerUpdate(feed, setup_.installedVersion, !userInitiated_)) {
        case UpdateAlerts::Choice::download:
            // A download or page link that trustedLink rejects is silently not opened.
            if (auto address = trustedLink(setup_.feedAddress, feed.download)) {
                alerts_.openLink(*address);
            }
            break;
        case UpdateAlerts::Choice::whatsNew:
            if (auto address = trustedLink(setup_.feedAddress, feed.page)) {
                alerts_.openLink(*address);
            }
            break;
        case UpdateAlerts::Choice::skipVersion:
            if (!userInitiated_)
                settings_.setText(skippedKey, feed.version.toStdString());
            break;
        case UpdateAlerts::Choice::later:
        case UpdateAlerts::Choice::closed:
            break;
    }
}

}  // namespace delver::ui
