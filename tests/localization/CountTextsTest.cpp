// Count texts: the singular for exactly 1, otherwise the count in plain digits, a blank and
// the plural, also for 0 and negative counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "localization/L10nAlarms.h"
#include "localization/L10nDevices.h"
#include "localization/L10nTrend.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

// One count function under test: key only labels a failure, and singular and plural hold one
// wording per language in the order of allLanguages, the singular with its "1 " already written
// in.
struct CountText {
    const char* key;
    std::string (*text)(std::int64_t);
    Wordings singular;
    Wordings plural;
};

TEST(CountTextsTest, SingularOnlyForExactlyOne) {
    const std::vector<CountText> texts{
        {"Devices.objectCount",
         L10n::Devices::objectCount,
         {"1 object", "1 object", "1 Objekt", "1 objet", "1 objeto"},
         {"objects", "objecten", "Objekte", "objets", "objetos"}},
        {"Trend.recordCount",
         L10n::Trend::recordCount,
         {"1 record", "1 record", "1 Datensatz", "1 entrée", "1 registro"},
         {"records", "records", "Datensätze", "entrées", "registros"}},
        {"Alarms.eventCount",
         L10n::Alarms::eventCount,
         {"1 event", "1 melding", "1 Meldung", "1 événement", "1 evento"},
         {"events", "meldingen", "Meldungen", "événements", "eventos"}},
    };
    // Besides 1, the counts take 0, -1 and -2, which must all get the plural, and large numbers,
    // which std::to_string writes without any group separator.
    const std::vector<std::int64_t> counts{1, 0, -1, -2, 2, 7, 12, 5000, 1000000};
    for (const auto& t : texts) {
        for (std::size_t i = 0; i < allLanguages.size(); ++i) {
            for (std::int64_t n : counts) {
                // For -2 in the second language of Devices.objectCount this gives "-2 objecten";
                // for 1 it gives the singular whole, "1 object", with no count added in front.
                const std::string expected =
                    n == 1 ? t.singular[i] : std::to_string(n) + " " + t.plural[i];
                // Each text is taken through inLanguage for one language at a time; a failure
                // names the key, the count and the language's raw value.
                EXPECT_EQ(inLanguage(allLanguages[i], [&] { return t.text(n); }), expected)
                    << t.key << "(" << n << ") in " << rawValue(allLanguages[i]);
            }
        }
    }
}

// These fixed strings do not pass through the formula of the test above, so a mistake shared by
// that formula and the texts still shows here.
TEST(CountTextsTest, WordingsAsWritten) {
    // The counts the product names, written out rather than built.
    expectWordings({
        {"objectCount(0)",
         [] { return L10n::Devices::objectCount(0); },
         {"0 objects", "0 objecten", "0 Objekte", "0 objets", "0 objetos"}},
        {"objectCount(-2)",
         [] { return L10n::Devices::objectCount(-2); },
         {"-2 objects", "-2 objecten", "-2 Objekte", "-2 objets", "-2 objetos"}},
        {"recordCount(0)",
         [] { return L10n::Trend::recordCount(0); },
         {"0 records", "0 records", "0 Datensätze", "0 entrées", "0 registros"}},
        {"recordCount(7)",
         [] { return L10n::Trend::recordCount(7); },
         {"7 records", "7 records", "7 Datensätze", "7 entrées", "7 registros"}},
        {"eventCount(12)",
         [] { return L10n::Alarms::eventCount(12); },
         {"12 events", "12 meldingen", "12 Meldungen", "12 événements", "12 eventos"}},
    });
}

}  // namespace
}  // namespace delver
