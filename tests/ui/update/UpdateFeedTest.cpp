// The feed document: three required string members, anything else refused; usable addresses.
#include <gtest/gtest.h>

#include <string>

#include "ui/update/UpdateFeed.h"

namespace delver::ui {
namespace {

// Members beyond the three, even non-string ones such as the array here, do not make the document
// refused.
TEST(UpdateFeedDocument, ReadsTheThreeMembersAndIgnoresOthers) {
    const auto feed = parseUpdateFeed(
        R"({"version":"2.3.1","download":"/dl/2.3.1","page":"https://h/notes","extra":[1,2]})");
    ASSERT_TRUE(feed.has_value());
    EXPECT_EQ(feed->version, QStringLiteral("2.3.1"));
    EXPECT_EQ(feed->download, QStringLiteral("/dl/2.3.1"));
    EXPECT_EQ(feed->page, QStringLiteral("https://h/notes"));
}

// Texts are neither trimmed nor unescaped as HTML: the markup and the entity stay literal, the
// JSON escape becomes its character, and an empty download is accepted as an empty string.
TEST(UpdateFeedDocument, KeepsTextsAsTheyCame) {
    const auto feed =
        parseUpdateFeed(R"({"version":"<b>9</b>\u00e9","download":"","page":"&amp;"})");
    ASSERT_TRUE(feed.has_value());
    EXPECT_EQ(feed->version, QStringLiteral("<b>9</b>\u00e9"));
    EXPECT_EQ(feed->download, QString());
    EXPECT_EQ(feed->page, QStringLiteral("&amp;"));
}

// Parameterised over raw bodies, each of which must yield no feed.
class RefusedFeed : public testing::TestWithParam<std::string> {};

TEST_P(RefusedFeed, GivesNothing) {
    // The body is streamed into the failure message, so a failing row names itself.
    EXPECT_FALSE(parseUpdateFeed(QByteArray::fromStdString(GetParam())).has_value()) << GetParam();
}

// The rows cover empty and non-JSON input, JSON that is not an object, each required member
// missing, wrong member types, text after the object and a truncated object.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFeed,
    testing::Values("", "not json", "[]", "\"2.0\"", "null",
                    R"({"download":"a","page":"b"})",                // version missing
                    R"({"version":"2.0","page":"b"})",               // download missing
                    R"({"version":"2.0","download":"a"})",           // page missing
                    R"({"version":2.0,"download":"a","page":"b"})",  // not a string
                    R"({"version":"2.0","download":null,"page":"b"})",
                    R"({"version":"2.0","download":"a","page":["b"]})",
                    R"({"version":"2.0","download":"a","page":"b"} trailing)",
                    R"({"version":"2.0","download":"a","page":"b")"));  // cut short

TEST(UpdateFeedDocument, RefusesABodyOverTheLimit) {
    // The padding goes inside an extra member, so the body is a valid feed in every respect but
    // its length, and the refusal can only come from the size limit.
    QByteArray body = R"({"version":"2.0","download":"a","page":"b","pad":")";
    body.append(QByteArray(updateFeedBodyLimit, 'x'));
    body.append("\"}");
    EXPECT_FALSE(parseUpdateFeed(body).has_value());
}

// Usable means the https scheme, a host (an IP address and a port are fine) and no user part;
// relative and empty addresses fail.
TEST(UpdateFeedAddress, OnlyHttpsWithAHostAndNoUserServes) {
    EXPECT_TRUE(isUsableFeedAddress(QUrl(QStringLiteral("https://h.test/latest.json"))));
    EXPECT_TRUE(isUsableFeedAddress(QUrl(QStringLiteral("https://127.0.0.1:8443/latest.json"))));
    EXPECT_FALSE(isUsableFeedAddress(QUrl(QStringLiteral("http://h.test/latest.json"))));
    EXPECT_FALSE(isUsableFeedAddress(QUrl(QStringLiteral("https://u@h.test/latest.json"))));
    EXPECT_FALSE(isUsableFeedAddress(QUrl(QStringLiteral("/latest.json"))));
    EXPECT_FALSE(isUsableFeedAddress(QUrl()));
}

TEST(UpdateFeedAddress, TheBuildsAddressIsEmptyOrUsable) {
    const QUrl address = builtInUpdateFeedAddress();
    // The built-in address may be empty, but when it is set it must pass the same rules.
    EXPECT_TRUE(address.isEmpty() || isUsableFeedAddress(address));
    EXPECT_FALSE(builtInVersion().isEmpty());
}

}  // namespace
}  // namespace delver::ui
