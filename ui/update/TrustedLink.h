// Which links of the update feed may be opened: HTTPS on the feed's own host, nothing else.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace delver::ui {

// The address a feed link leads to, or nothing when it must not be opened. The link is parsed
// strictly and resolved against `feedAddress` (a path takes the feed's scheme and host). It is
// accepted only when the result has the feed address's scheme and host (any port, path or query)
// and carries no user information; an empty or blank link, a link that does not parse, or one of
// another scheme or host gives nothing. The address given is the one to open, as it is.
std::optional<QUrl> trustedLink(const QUrl& feedAddress, const QString& link);

}  // namespace delver::ui
