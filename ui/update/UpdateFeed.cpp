// The update feed: its built-in address, its size limit and the decoding of its JSON document.
#include "ui/update/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#ifndef DELVER_UPDATE_FEED_URL
// Without this build setting the text is empty, which makes no valid https address, so
// builtInUpdateFeedAddress gives an empty QUrl and nothing is fetched.
#define DELVER_UPDATE_FEED_URL ""
#endif
#ifndef DELVER_APP_VERSION
#define DELVER_APP_VERSION "0"
#endif

namespace delver::ui {

std::optional<UpdateFeed> parseUpdateFeed(const QByteArray& body) {
    // The size is checked before parsing, so a body of 65,537 bytes fails even when it is
    // well-formed JSON.
    if (body.size() > updateFeedBodyLimit)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A parse error, or a top level that is an array or other non-object, yields nothing.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue download = object.value(QLatin1String("download"));
    const QJsonValue page = object.value(QLatin1String("page"));
    // Members are not converted: a "version" of 2 (a JSON number) rather than "2" fails the whole
    // feed.
    if (!version.isString() || !download.isString() || !page.isString())
        return std::nullopt;
    return UpdateFeed{version.toString(), download.toString(), page.toString()};
}

bool isUsableFeedAddress(const QUrl& address) {
    return address.isValid() && address.scheme() == QLatin1String("https") &&
           !address.host().isEmpty() && address.userInfo().isEmpty();
}

QUrl builtInUpdateFeedAddress() {
    // StrictMode makes a malformed text an invalid QUrl, which isUsableFeedAddress then refuses.
    const QUrl address(QString::fromUtf8(DELVER_UPDATE_FEED_URL), QUrl::StrictMode);
    return isUsableFeedAddress(address) ? address : QUrl();
}

QString builtInVersion() {
    const QString version = QString::fromUtf8(DELVER_APP_VERSION);
    return version.isEmpty() ? QStringLiteral("0") : version;
}

}  // namespace delver::ui
