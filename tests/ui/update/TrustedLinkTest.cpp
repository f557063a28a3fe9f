// Feed links: only HTTPS on the feed's own host opens, exactly as re-serialised.
#include <gtest/gtest.h>

#include <string>

#include "ui/update/TrustedLink.h"

namespace delver::ui {
namespace {

// The feed's address gives the host and the folder that relative links resolve against. For
// example, "notes.html" becomes ".../software/bacnet-delver/notes.html" and "../other/2.1" becomes
// "/software/other/2.1".
const QUrl feed(QStringLiteral("https://updates.example.test/software/bacnet-delver/latest.json"));

struct LinkCase {
    std::string link;
    std::string opens;  // empty: nothing opens
};

class TrustedLinkTable : public testing::TestWithParam<LinkCase> {};

// Each case passes a link against the fixed feed; the fully encoded form is compared, so
// percent-escapes must match exactly as re-serialised.
TEST_P(TrustedLinkTable, OpensOnlyHttpsOnTheFeedsHost) {
    const LinkCase& c = GetParam();
    const std::optional<QUrl> result = trustedLink(feed, QString::fromStdString(c.link));
    if (c.opens.empty()) {
        // GoogleTest evaluates the streamed message only when the expectation fails, which is when
        // result holds a value, so the dereference reads a present URL.
        EXPECT_FALSE(result.has_value())
            << c.link << " would open " << result->toString().toStdString();
    } else {
        ASSERT_TRUE(result.has_value()) << c.link;
        EXPECT_EQ(result->toString(QUrl::FullyEncoded).toStdString(), c.opens);
    }
}

// The host is compared case-blind and any port is kept. Relative, absolute-path and
// scheme-relative links resolve on the feed's host. Other schemes, other or longer hosts, user
// information, an empty or blank link, bad escapes and control characters open nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, TrustedLinkTable,
    testing::Values(
        LinkCase{"https://updates.example.test/download/BACnetDelver-2.1.tar.gz",
                 "https://updates.example.test/download/BACnetDelver-2.1.tar.gz"},
        LinkCase{"https://UPDATES.example.test/notes", "https://updates.example.test/notes"},
        LinkCase{"https://updates.example.test:8443/notes?v=2#top",
                 "https://updates.example.test:8443/notes?v=2#top"},  // any port
        LinkCase{"/software/bacnet-delver/notes.html",
                 "https://updates.example.test/software/bacnet-delver/notes.html"},
        LinkCase{"notes.html", "https://updates.example.test/software/bacnet-delver/notes.html"},
        LinkCase{"../other/2.1", "https://updates.example.test/software/other/2.1"},
        LinkCase{"//updates.example.test/x", "https://updates.example.test/x"},
        LinkCase{"notes%20two.html",
                 "https://updates.example.test/software/bacnet-delver/notes%20two.html"},
        LinkCase{"notes with space.html", ""},                     // not a strict address
        LinkCase{"http://updates.example.test/download", ""},      // not https
        LinkCase{"https://evil.example.test/download", ""},        // another host
        LinkCase{"https://updates.example.test.evil.test/x", ""},  // a longer host
        LinkCase{"//evil.example.test/x", ""},                     // host from the link
        LinkCase{"https://user@updates.example.test/x", ""},       // user information
        LinkCase{"https://user:pw@updates.example.test/x", ""},
        LinkCase{"//user@updates.example.test/x", ""},
        LinkCase{"https://updates.example.test@evil.example.test/x", ""},
        LinkCase{"javascript:alert(1)", ""}, LinkCase{"file:///etc/passwd", ""},
        LinkCase{"data:text/html,hello", ""}, LinkCase{"ftp://updates.example.test/x", ""},
        LinkCase{"https:evil.example.test", ""},  // https with no host
        LinkCase{"https://", ""}, LinkCase{"", ""}, LinkCase{"   ", ""},
        LinkCase{"https://updates.example.test/%zz", ""},        // not a strict address
        LinkCase{"https://updates.example.test/a b\x01", ""}));  // a control character

// An empty feed address, or a relative one with no scheme or host, opens nothing whatever the
// link.
TEST(TrustedLink, NothingOpensWithoutAFeedAddress) {
    EXPECT_FALSE(trustedLink(QUrl(), QStringLiteral("https://updates.example.test/x")));
    EXPECT_FALSE(trustedLink(QUrl(QStringLiteral("/relative")), QStringLiteral("x")));
}

}  // namespace
}  // namespace delver::ui
