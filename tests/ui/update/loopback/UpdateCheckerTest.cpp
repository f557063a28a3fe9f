// The update check against a local HTTPS server: versions, the once-a-day rule, skipping,
// switching off, failures of every kind and the links that may open.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "localization/L10nCore.h"
#include "localization/L10nUpdates.h"
#include "tests/ui/support/UiTestSupport.h"
#include "tests/ui/update/loopback/FeedServer.h"
#include "tests/ui/update/loopback/TestCertificates.h"
#include "ui/update/UpdateChecker.h"

namespace delver::ui {
namespace {

using uitest::FeedServer;
using uitest::TestCertificates;

// The path the server answers; relative links in a feed resolve against its folder.
const QString feedPath = QStringLiteral("/software/bacnet-delver/latest.json");

// Alerts that record what the checker shows and answer the update alert as told.
class ScriptedAlerts : public UpdateAlerts {
  public:
    // The arguments of one offerUpdate call.
    struct Offer {
        UpdateFeed feed;
        QString installed;
        bool offerSkip;
    };

    // Returned from every offerUpdate call; tests change it between checks.
    Choice answer = Choice::later;
    // Runs inside offerUpdate, while the checker waits for the choice, so a test can probe the
    // checker at that moment.
    std::function<void()> whileOfferOpen;
    std::vector<Offer> offers;
    std::vector<QString> upToDate;
    std::vector<QString> cannotCheck;
    // The links the checker asked to open, which is what is left after its own filtering.
    std::vector<QUrl> opened;

    Choice offerUpdate(const UpdateFeed& feed, const QString& installed, bool offerSkip) override {
        offers.push_back({feed, installed, offerSkip});
        if (whileOfferOpen)
            whileOfferOpen();
        return answer;
    }
    void tellUpToDate(const QString& installed) override { upToDate.push_back(installed); }
    void tellCannotCheck(const QString& reason) override { cannotCheck.push_back(reason); }
    void openLink(const QUrl& address) override { opened.push_back(address); }
    // Counts alerts of every kind; opened links are not included.
    std::size_t shown() const { return offers.size() + upToDate.size() + cannotCheck.size(); }
};

// The values are put into the JSON unescaped, so they must hold no quotes or backslashes.
QByteArray feedDocument(const QString& version, const QString& download = QStringLiteral("/dl"),
                        const QString& page = QStringLiteral("/notes")) {
    return QStringLiteral(R"({"version":"%1","download":"%2","page":"%3"})")
        .arg(version, download, page)
        .toUtf8();
}

// Each test gets a new server on a new port and new settings; the certificates are made once per
// process.
class UpdateCheckerTest : public testing::Test {
  protected:
    const TestCertificates& certificates = TestCertificates::get();
    // Declared after `certificates`, so it is initialised after them and can use the server
    // identity.
    FeedServer server{certificates.server};
    uitest::TestSettings settings;
    ScriptedAlerts alerts;
    // A fixed clock, so stored stamps can be compared exactly and shifted per case.
    QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

    // Trusts the test authority, shortens the launch delay to 20 ms, and reads `now` through
    // `this`, so later changes to it take effect.
    UpdateCheckerSetup setup(const QString& installed = QStringLiteral("1.9")) {
        UpdateCheckerSetup made;
        made.feedAddress = server.address(feedPath);
        made.installedVersion = installed;
        made.trustedAuthorities = {certificates.authority};
        made.launchDelay = std::chrono::milliseconds(20);
        made.now = [this] { return now; };
        return made;
    }

    std::unique_ptr<UpdateChecker> makeChecker(UpdateCheckerSetup made) {
        return std::make_unique<UpdateChecker>(settings.store(), alerts, std::move(made));
    }
    std::unique_ptr<UpdateChecker> makeChecker() { return makeChecker(setup()); }

    void serveVersion(const QString& version, const QString& download = QStringLiteral("/dl"),
                      const QString& page = QStringLiteral("/notes")) {
        server.answer(feedPath, {200, feedDocument(version, download, page), {}});
    }

    // Runs one check to its end.
    static void runCheck(UpdateChecker& checker, bool userInitiated) {
        QSignalSpy finished(&checker, &UpdateChecker::checkFinished);
        checker.check(userInitiated);
        // check() only starts the work, so the checker is busy right after it returns.
        ASSERT_TRUE(checker.checking());
        ASSERT_TRUE(uitest::runUntil([&] { return finished.count() == 1; }));
        EXPECT_FALSE(checker.checking());
    }

    std::optional<std::string> lastCheck() const {
        // Reads back what the checker stored; nullopt when nothing is stored.
        return settings.reopen().text("lastUpdateCheck");
    }
    std::string stamp(const QDateTime& when) const {
        // The form the tests expect for lastUpdateCheck: ISO 8601 in UTC with milliseconds.
        return when.toUTC().toString(Qt::ISODateWithMs).toStdString();
    }
};

struct VersionCase {
    std::string installed;
    std::string feed;
    bool newer;
};

class UpdateCheckerVersions : public UpdateCheckerTest,
                              public testing::WithParamInterface<VersionCase> {};

// On demand, exactly one request is made and the time is stored even when nothing newer exists;
// otherwise the user is told the installed version is up to date.
TEST_P(UpdateCheckerVersions, OnDemandOffersOnlyANewerVersionAndStoresTheCheck) {
    const VersionCase& c = GetParam();
    serveVersion(QString::fromStdString(c.feed));
    auto checker = makeChecker(setup(QString::fromStdString(c.installed)));
    runCheck(*checker, true);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(lastCheck(), stamp(now));
    EXPECT_TRUE(alerts.cannotCheck.empty());
    if (c.newer) {
        ASSERT_EQ(alerts.offers.size(), 1u);
        EXPECT_EQ(alerts.offers[0].feed.version.toStdString(), c.feed);
        EXPECT_EQ(alerts.offers[0].installed.toStdString(), c.installed);
        EXPECT_FALSE(alerts.offers[0].offerSkip);  // the user asked: no Skip button
        EXPECT_TRUE(alerts.upToDate.empty());
    } else {
        EXPECT_TRUE(alerts.offers.empty());
        ASSERT_EQ(alerts.upToDate.size(), 1u);
        EXPECT_EQ(alerts.upToDate[0].toStdString(), c.installed);
    }
}

// The automatic check stores the time as well, but stays silent unless it offers, and then it
// offers Skip.
TEST_P(UpdateCheckerVersions, AutomaticallyOffersANewerVersionAndIsOtherwiseSilent) {
    const VersionCase& c = GetParam();
    serveVersion(QString::fromStdString(c.feed));
    auto checker = makeChecker(setup(QString::fromStdString(c.installed)));
    runCheck(*checker, false);
    EXPECT_EQ(lastCheck(), stamp(now));
    EXPECT_EQ(alerts.offers.size(), c.newer ? 1u : 0u);
    if (c.newer) {
        EXPECT_TRUE(alerts.offers[0].offerSkip);
    }
    EXPECT_TRUE(alerts.upToDate.empty());
    EXPECT_TRUE(alerts.cannotCheck.empty());
}

// "2.1-beta" reads as 2.0, so it is not newer than 2.0; "3..1" reads as 3.1, which is newer than
// 3.0.5; even installed "0" is offered 0.0.1.
INSTANTIATE_TEST_SUITE_P(Table, UpdateCheckerVersions,
                         testing::Values(VersionCase{"1.9", "1.10", true},    // numbers, not text
                                         VersionCase{"2.0.0", "2.0", false},  // the same
                                         VersionCase{"2.0", "2.1-beta", false},
                                         VersionCase{"3.0.5", "3..1", true},
                                         VersionCase{"2.4", "2.3.9", false},  // older
                                         VersionCase{"0", "0.0.1", true}));

// The download is an absolute path on the feed's host, so it resolves against the feed and opens;
// the notes page is on another host and never opens.
TEST_F(UpdateCheckerTest, DownloadAndWhatsNewOpenOnlyTrustedLinks) {
    serveVersion(QStringLiteral("2.0"), QStringLiteral("/dl/bacnet-delver-2.0.tar.gz"),
                 QStringLiteral("https://elsewhere.test/notes"));
    auto checker = makeChecker();
    alerts.answer = UpdateAlerts::Choice::download;
    runCheck(*checker, true);
    ASSERT_EQ(alerts.opened.size(), 1u);
    EXPECT_EQ(alerts.opened[0], server.address(QStringLiteral("/dl/bacnet-delver-2.0.tar.gz")));

    alerts.answer = UpdateAlerts::Choice::whatsNew;  // another host: nothing opens
    runCheck(*checker, true);
    EXPECT_EQ(alerts.offers.size(), 2u);
    EXPECT_EQ(alerts.opened.size(), 1u);

    // The second feed has an http download, which is refused, and a relative notes page, which
    // resolves against the feed's folder.
    serveVersion(QStringLiteral("2.0"), QStringLiteral("http://127.0.0.1/dl"),
                 QStringLiteral("notes/2.0.html"));
    alerts.answer = UpdateAlerts::Choice::download;  // http: nothing opens
    runCheck(*checker, true);
    EXPECT_EQ(alerts.opened.size(), 1u);
    alerts.answer = UpdateAlerts::Choice::whatsNew;  // relative to the feed: opens
    runCheck(*checker, true);
    ASSERT_EQ(alerts.opened.size(), 2u);
    EXPECT_EQ(alerts.opened[1],
              server.address(QStringLiteral("/software/bacnet-delver/notes/2.0.html")));
}

TEST_F(UpdateCheckerTest, ASkippedVersionSilencesOnlyTheAutomaticCheckForThatVersion) {
    serveVersion(QStringLiteral("2.1"));
    auto checker = makeChecker();
    // Answering skip stores the offered version's text.
    alerts.answer = UpdateAlerts::Choice::skipVersion;
    runCheck(*checker, false);
    ASSERT_EQ(alerts.offers.size(), 1u);
    EXPECT_EQ(settings.reopen().text("skippedUpdateVersion"), "2.1");

    alerts.answer = UpdateAlerts::Choice::later;
    // The feed is still fetched, which is the second request, but nothing is offered.
    runCheck(*checker, false);  // the skipped version: silent
    EXPECT_EQ(alerts.offers.size(), 1u);
    EXPECT_EQ(server.requests(), 2);

    // A check the user asked for ignores the skip.
    runCheck(*checker, true);  // asked for: offered again, without Skip
    ASSERT_EQ(alerts.offers.size(), 2u);
    EXPECT_FALSE(alerts.offers[1].offerSkip);

    // "2.1.0" compares equal to "2.1", yet it is offered, so the skip matches the stored text and
    // not the number.
    serveVersion(QStringLiteral("2.1.0"));  // the same number, another text: offered
    runCheck(*checker, false);
    EXPECT_EQ(alerts.offers.size(), 3u);
    serveVersion(QStringLiteral("2.2"));
    runCheck(*checker, false);
    // A newer version is offered with Skip, and offering it leaves the stored skip unchanged.
    ASSERT_EQ(alerts.offers.size(), 4u);
    EXPECT_TRUE(alerts.offers[3].offerSkip);
    EXPECT_EQ(settings.reopen().text("skippedUpdateVersion"), "2.1");
}

struct DueCase {
    const char* name;
    // Seconds before `now`; a negative value puts the last check in the future.
    std::optional<qint64> lastCheckSecondsAgo;  // nothing: never checked
    bool requested;
};

class UpdateCheckerOnceADay : public UpdateCheckerTest,
                              public testing::WithParamInterface<DueCase> {};

// The feed serves the installed version, so even a check that runs shows nothing; only the request
// count and the stamp tell whether it ran.
TEST_P(UpdateCheckerOnceADay, TheLaunchCheckRunsOnlyWhenDue) {
    const DueCase& c = GetParam();
    serveVersion(QStringLiteral("1.9"));
    if (c.lastCheckSecondsAgo) {
        settings.store().setText("lastUpdateCheck", stamp(now.addSecs(-*c.lastCheckSecondsAgo)));
    }
    auto checker = makeChecker();
    // isDue agrees with whether the launch check actually runs.
    EXPECT_EQ(checker->isDue(), c.requested);
    QSignalSpy finished(checker.get(), &UpdateChecker::checkFinished);
    checker->checkAtLaunch();
    // checkAtLaunch waits the 20 ms launch delay before it starts.
    EXPECT_FALSE(checker->checking());  // only after the launch delay
    if (c.requested) {
        ASSERT_TRUE(uitest::runUntil([&] { return finished.count() == 1; }));
        EXPECT_EQ(server.requests(), 1);
        EXPECT_EQ(lastCheck(), stamp(now));
    } else {
        // 500 ms is far past the launch delay, so a check would have started by then.
        uitest::runFor(std::chrono::milliseconds(500));
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(server.requests(), 0);
    }
    EXPECT_EQ(alerts.shown(), 0u);  // up to date, automatic: silent
}

// Due from exactly 86,400 seconds on, not at 86,399. A stamp 12 hours ahead counts as recent; one
// days or years ahead counts as due.
INSTANTIATE_TEST_SUITE_P(
    Table, UpdateCheckerOnceADay,
    testing::Values(DueCase{"Never", std::nullopt, true}, DueCase{"HoursAgo23", 23 * 3600, false},
                    DueCase{"JustUnderADay", 86'399, false}, DueCase{"ExactlyADay", 86'400, true},
                    DueCase{"HoursAgo25", 25 * 3600, true},
                    DueCase{"HoursAhead12", -12 * 3600, false},
                    DueCase{"DaysAhead3", -3 * 86'400, true},  // a clock once wrong
                    DueCase{"YearsAhead", -5 * 365 * 86'400, true}),
    [](const testing::TestParamInfo<DueCase>& param) { return std::string(param.param.name); });

// Text that does not parse as a stamp counts as due, and so does a stored value that is not text.
TEST_F(UpdateCheckerTest, AnUnreadableLastCheckCountsAsDue) {
    settings.store().setText("lastUpdateCheck", "yesterday-ish");
    EXPECT_TRUE(makeChecker()->isDue());
    settings.store().setInteger("lastUpdateCheck", 12);
    EXPECT_TRUE(makeChecker()->isDue());
}

TEST_F(UpdateCheckerTest, SwitchedOffNoLaunchCheckButTheMenuStillChecks) {
    serveVersion(QStringLiteral("2.0"));
    auto checker = makeChecker();
    EXPECT_TRUE(checker->automatic());  // absent: on
    QSignalSpy changed(checker.get(), &UpdateChecker::automaticChanged);
    checker->setAutomatic(false);
    ASSERT_EQ(changed.count(), 1);
    // The signal carries the new state.
    EXPECT_FALSE(changed[0][0].toBool());
    EXPECT_EQ(settings.reopen().strictBoolean("checkForUpdatesAutomatically"), false);

    // A new checker reads the stored off state, so it is not due and its launch check makes no
    // request.
    auto restarted = makeChecker();
    EXPECT_FALSE(restarted->automatic());
    EXPECT_FALSE(restarted->isDue());
    restarted->checkAtLaunch();
    uitest::runFor(std::chrono::milliseconds(500));
    EXPECT_EQ(server.requests(), 0);

    // While automatic checks are off, the menu check still fetches and offers.
    runCheck(*restarted, true);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(alerts.offers.size(), 1u);

    settings.store().setText("checkForUpdatesAutomatically", "maybe");  // not a boolean: on
    EXPECT_TRUE(makeChecker()->automatic());
}

TEST_F(UpdateCheckerTest, OneCheckAtATimeAndNoneWhileItsAlertIsOpen) {
    serveVersion(QStringLiteral("2.0"));
    auto checker = makeChecker();
    QSignalSpy checking(checker.get(), &UpdateChecker::checkingChanged);
    bool stillCheckingWhileOpen = false;
    // Inside the open offer the checker still counts as checking, and a checkNow made then is
    // ignored.
    alerts.whileOfferOpen = [&] {
        stillCheckingWhileOpen = checker->checking();
        checker->checkNow();  // ignored
    };
    QSignalSpy finished(checker.get(), &UpdateChecker::checkFinished);
    checker->checkNow();
    // Both calls come while the first check runs, so neither starts a second one.
    checker->checkNow();
    checker->check(false);
    ASSERT_TRUE(uitest::runUntil([&] { return finished.count() == 1; }));
    // Waits another 300 ms so a late second finish would be counted.
    uitest::runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(alerts.offers.size(), 1u);
    EXPECT_TRUE(stillCheckingWhileOpen);
    // checkingChanged fires exactly twice: true at the start and false at the end.
    ASSERT_EQ(checking.count(), 2);
    EXPECT_TRUE(checking[0][0].toBool());
    EXPECT_FALSE(checking[1][0].toBool());
}

// Failures: a cannot-check alert only when asked for, nothing stored, the checker idle again.
struct FailureCase {
    const char* name;
    const char* reasonHolds;  // a part of the reason the alert gives
    const char* german;       // the whole reason with the texts in German
    // Prepares the server, or the plain listener, so that the check fails in this row's way.
    std::function<void(FeedServer&, uitest::PlainListener&)> arrange;
};

class UpdateCheckerFailures : public UpdateCheckerTest,
                              public testing::WithParamInterface<FailureCase> {};

// The check asked for raises one alert and the automatic one raises none. The earlier stamp
// survives both, no skip is stored and no link opens.
TEST_P(UpdateCheckerFailures, AskedForTheyAreToldAutomaticallyTheyAreSilent) {
    uitest::PlainListener plain;
    GetParam().arrange(server, plain);
    // An old stamp set beforehand, so the test can see that failures leave it untouched.
    settings.store().setText("lastUpdateCheck", "2020-01-01T00:00:00.000Z");
    auto checker = makeChecker();
    runCheck(*checker, true);
    ASSERT_EQ(alerts.cannotCheck.size(), 1u);
    EXPECT_TRUE(alerts.cannotCheck[0].contains(QString::fromUtf8(GetParam().reasonHolds)))
        << alerts.cannotCheck[0].toStdString();
    runCheck(*checker, false);
    EXPECT_EQ(alerts.shown(), 1u);
    EXPECT_TRUE(alerts.opened.empty());
    EXPECT_EQ(lastCheck(), "2020-01-01T00:00:00.000Z");
    EXPECT_FALSE(settings.reopen().contains("skippedUpdateVersion"));
    EXPECT_EQ(plain.connections(), 0);  // never left https
}

TEST_P(UpdateCheckerFailures, TheReasonIsInTheLanguageOfTheTexts) {
    uitest::PlainListener plain;
    GetParam().arrange(server, plain);
    // Only the texts are switched, for this scope; the reason is built from the texts active when
    // the check fails.
    const L10n::ScopedLanguage german(Language::de);
    auto checker = makeChecker();
    runCheck(*checker, true);
    ASSERT_EQ(alerts.cannotCheck.size(), 1u);
    EXPECT_EQ(alerts.cannotCheck[0], QString::fromUtf8(GetParam().german));
}

INSTANTIATE_TEST_SUITE_P(
    Table, UpdateCheckerFailures,
    testing::Values(
        FailureCase{"ServerError", "status 500",
                    "Der Server antwortete mit Status 500 statt mit dem Update-Dokument.",
                    [](FeedServer& s, auto&) {
                        // Only a 500 status, with a body that is no feed.
                        s.answer(feedPath, {500, "broken", {}});
                    }},
        FailureCase{"NotFound", "status 404",
                    "Der Server antwortete mit Status 404 statt mit dem Update-Dokument.",
                    [](FeedServer&, auto&) {}},
        FailureCase{"NoContent", "status 204",
                    "Der Server antwortete mit Status 204 statt mit dem Update-Dokument.",
                    [](FeedServer& s, auto&) {
                        // A success code with no body is still refused.
                        s.answer(feedPath, {204, {}, {}});
                    }},
        FailureCase{"NotAFeed", "not an update document",
                    "Die Antwort des Servers ist kein Update-Dokument.",
                    [](FeedServer& s, auto&) {
                        // The version is a number, not a string.
                        s.answer(feedPath, {200, R"({"version":2,"download":"a","page":"b"})", {}});
                    }},
        FailureCase{"BodyOverTheCap", "longer than",
                    "Die Antwort des Servers ist länger, als ein Update-Dokument sein darf.",
                    [](FeedServer& s, auto&) {
                        // The padding member goes right after the opening brace, so the JSON stays
                        // valid and only its length is over the limit.
                        QByteArray body = feedDocument(QStringLiteral("9.0"));
                        body.insert(1, QByteArray("\"pad\":\"") +
                                           QByteArray(updateFeedBodyLimit, 'x') + "\",");
                        s.answer(feedPath, {200, body, {}});
                    }},
        FailureCase{"RedirectToHttp", "not HTTPS",
                    "Der Server hat die Anfrage an eine Adresse umgeleitet, die kein HTTPS ist.",
                    [](FeedServer& s, uitest::PlainListener& plain) {
                        // A redirect to plain http on the listener; connections() staying at 0
                        // shows the checker refused it without ever connecting.
                        const QByteArray target =
                            "http://127.0.0.1:" + QByteArray::number(plain.port()) +
                            "/software/bacnet-delver/latest.json";
                        s.answer(feedPath, {302, {}, {{"Location", target}}});
                    }}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

// A relative redirect on the same https server is followed: two requests, then the offer.
TEST_F(UpdateCheckerTest, ARedirectWithinHttpsIsFollowed) {
    server.answer(QStringLiteral("/moved.json"), {200, feedDocument(QStringLiteral("2.0")), {}});
    server.answer(feedPath, {301, {}, {{"Location", "/moved.json"}}});
    auto checker = makeChecker();
    runCheck(*checker, true);
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(alerts.offers.size(), 1u);
}

// The stranger's certificate fails verification in the handshake, so the server counts no request
// and nothing is stored.
TEST_F(UpdateCheckerTest, ACertificateThatDoesNotVerifyFailsTheCheck) {
    FeedServer stranger(certificates.stranger);
    stranger.answer(feedPath, {200, feedDocument(QStringLiteral("9.0")), {}});
    UpdateCheckerSetup made = setup();
    made.feedAddress = stranger.address(feedPath);
    auto checker = makeChecker(std::move(made));
    runCheck(*checker, true);
    ASSERT_EQ(alerts.cannotCheck.size(), 1u);
    EXPECT_TRUE(alerts.offers.empty());
    EXPECT_EQ(stranger.requests(), 0);
    EXPECT_FALSE(lastCheck().has_value());

    // The test authority's server, but the authority not handed in: the system's do not know it.
    UpdateCheckerSetup systemOnly = setup();
    // Clearing the list leaves only the system's authorities, which do not include the test
    // authority.
    systemOnly.trustedAuthorities.clear();
    auto untrusting = makeChecker(std::move(systemOnly));
    runCheck(*untrusting, true);
    EXPECT_EQ(alerts.cannotCheck.size(), 2u);
    EXPECT_EQ(server.requests(), 0);
}

// Without an address the checker has no feed and is not due, so the launch check shows nothing; a
// check asked for gives the no-address reason in the current language.
TEST_F(UpdateCheckerTest, WithoutAFeedAddressNothingIsFetchedAndTheMenuSaysSo) {
    UpdateCheckerSetup made = setup();
    made.feedAddress = QUrl();
    auto checker = makeChecker(std::move(made));
    EXPECT_FALSE(checker->hasFeed());
    EXPECT_FALSE(checker->isDue());
    checker->checkAtLaunch();
    uitest::runFor(std::chrono::milliseconds(300));
    EXPECT_EQ(alerts.shown(), 0u);
    runCheck(*checker, true);
    ASSERT_EQ(alerts.cannotCheck.size(), 1u);
    EXPECT_EQ(alerts.cannotCheck[0], QString::fromStdString(L10n::Updates::noAddressReason()));
    {
        // The reason follows the language of the texts at the time of the check, here Spanish.
        const L10n::ScopedLanguage spanish(Language::es);
        runCheck(*checker, true);
    }
    ASSERT_EQ(alerts.cannotCheck.size(), 2u);
    EXPECT_EQ(alerts.cannotCheck[1],
              QString::fromUtf8("Esta versión del programa no tiene dirección de actualización."));

    UpdateCheckerSetup plainHttp = setup();
    // An http address counts as no feed at all.
    plainHttp.feedAddress = QUrl(QStringLiteral("http://127.0.0.1:1/latest.json"));
    EXPECT_FALSE(makeChecker(std::move(plainHttp))->hasFeed());
}

}  // namespace
}  // namespace delver::ui
