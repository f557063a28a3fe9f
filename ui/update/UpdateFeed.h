// The update feed: its built-in address, its size limit and the decoding of its JSON document.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace delver::ui {

// The decoded feed: the newest version's number and the links of its download and its page
// (absolute, or relative to the feed address). Texts as they came, to be shown as plain text.
struct UpdateFeed {
    QString version;
    QString download;
    QString page;
};

// The largest feed body read; a longer answer is a failed check.
inline constexpr qint64 updateFeedBodyLimit = 64 * 1024;

// One JSON object whose members "version", "download" and "page" are all strings (other members
// are ignored); nothing for anything else.
std::optional<UpdateFeed> parseUpdateFeed(const QByteArray& body);

// Whether an address may serve as the feed: absolute https with a host and no user information.
bool isUsableFeedAddress(const QUrl& address);

// The feed address this program was built with (the build setting DELVER_UPDATE_FEED_URL), or an
// empty address when the build has none or it is not usable: then nothing is ever fetched.
QUrl builtInUpdateFeedAddress();

// The version of this program as built ("0" when the build names none).
QString builtInVersion();

}  // namespace delver::ui
