// The log's warning lines for events the program fell too far behind to take.
#include <gtest/gtest.h>

#include "localization/L10nLog.h"
#include "tests/localization/TextTesting.h"

namespace delver {
namespace {

using namespace test;

// The wordings are listed as English, Dutch, German, French, Spanish. French keeps a blank before
// the colon.
TEST(LogWarningTextsTest, FiveLanguageWordings) {
    // Each count differs (1, 12000, 250), so one wording can't pass with another key's number.
    expectWordings({
        {"messagesNotShown",
         [] { return L10n::Log::messagesNotShown(1); },
         {"Messages not shown: 1 (the log could not keep up)",
          "Berichten niet getoond: 1 (het log kon het niet bijhouden)",
          "Nicht angezeigte Nachrichten: 1 (das Protokoll kam nicht mit)",
          "Messages non affichés : 1 (le journal n'a pas pu suivre)",
          "Mensajes no mostrados: 1 (el registro no pudo seguir el ritmo)"}},
        {"changesNotApplied",
         [] { return L10n::Log::changesNotApplied(12000); },
         {"Changes of value not applied: 12000 (the program could not keep up)",
          "Waardewijzigingen niet verwerkt: 12000 (het programma kon het niet bijhouden)",
          "Nicht übernommene Wertänderungen: 12000 (das Programm kam nicht mit)",
          "Changements de valeur non appliqués : 12000 (le programme n'a pas pu suivre)",
          "Cambios de valor no aplicados: 12000 (el programa no pudo seguir el ritmo)"}},
        {"devicesNotListed",
         [] { return L10n::Log::devicesNotListed(250); },
         {"Devices not listed: 250 (the program could not keep up; send Who-Is again)",
          "Apparaten niet in de lijst: 250 (het programma kon het niet bijhouden; stuur opnieuw "
          "Who-Is)",
          "Nicht aufgeführte Geräte: 250 (das Programm kam nicht mit; Who-Is erneut senden)",
          "Appareils non listés : 250 (le programme n'a pas pu suivre ; renvoyez Who-Is)",
          "Dispositivos no listados: 250 (el programa no pudo seguir el ritmo; envíe Who-Is de "
          "nuevo)"}},
    });
}

// 0 and 18446744073709551615 (2^64 − 1) bound the counter's range. Both must come out as all their
// digits, with no thousands separator.
TEST(LogWarningTextsTest, CountsAreWholeDecimalsUpToTheLargest) {
    // The engine counts in 64 bits without sign; no grouping, nothing cut off.
    EXPECT_EQ(inLanguage(Language::de, [] { return L10n::Log::messagesNotShown(0); }),
              "Nicht angezeigte Nachrichten: 0 (das Protokoll kam nicht mit)");
    // The u suffix lets the literal be typed unsigned. Unsuffixed, this value fits no signed
    // 64-bit type.
    EXPECT_EQ(inLanguage(Language::en,
                         [] { return L10n::Log::changesNotApplied(18446744073709551615u); }),
              "Changes of value not applied: 18446744073709551615 (the program could not keep "
              "up)");
}

}  // namespace
}  // namespace delver
