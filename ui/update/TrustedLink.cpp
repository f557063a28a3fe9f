// Which links of the update feed may be opened: HTTPS on the feed's own host, nothing else.
#include "ui/update/TrustedLink.h"

namespace delver::ui {

std::optional<QUrl> trustedLink(const QUrl& feedAddress, const QString& link) {
    if (!feedAddress.isValid() || feedAddress.isRelative() || link.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QUrl parsed(link, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.userInfo().isEmpty())
        return std::nullopt;
    const QUrl resolved = feedAddress.resolved(parsed);
    if (!resolved.isValid() || resolved.isRelative() || !resolved.userInfo().isEmpty()) {
        return std::nullopt;
    }
    if (resolved.scheme() != feedAddress.scheme())
        return std::nullopt;
    if (resolved.host(QUrl::FullyEncoded) != feedAddress.host(QUrl::FullyEncoded)) {
        return std::nullopt;
    }
    return resolved;
}

}  // namespace delver::ui
