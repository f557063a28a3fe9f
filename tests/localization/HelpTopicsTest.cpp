/*
 * Checks the help content that helpTopics builds for each language: fixed ids, symbols and titles,
 * the two screenshots, the English block layout and tables, and that every translation keeps the
 * English structure, numbers, shortcuts, code spans and Markdown marks. textsOf and allTexts
 * flatten topics into one list in a fixed order, so the i-th text of any language lines up with
 * the i-th English text as long as the structures match, which the structure test asserts.
 * payload, matches and count pick out block contents and pattern hits, and search runs a
 * case-insensitive lookup over searchText.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "localization/HelpTopics.h"
#include "localization/L10nCore.h"
#include "localization/Shortcuts.h"

namespace delver {
namespace {

// Returns the block's content as T and throws std::logic_error when the block is of another kind,
// so a wrong index fails the test as an exception instead of dereferencing null.
template <typename T>
const T& payload(const HelpBlock& block) {
    const T* p = block.as<T>();
    if (p == nullptr) {
        throw std::logic_error("unexpected block kind");
    }
    return *p;
}

// Topic ids in order; kSymbols below is parallel to it by position.
const std::vector<std::string> kIds{"getting-started", "objects",    "writing",  "graph",
                                    "cov-trends",      "management", "networks", "log",
                                    "troubleshooting", "privacy",    "shortcuts"};

// graph and cov-trends share the same symbol, so symbols are not unique.
const std::vector<std::string> kSymbols{"play.circle",
                                        "list.bullet.indent",
                                        "pencil",
                                        "chart.xyaxis.line",
                                        "chart.xyaxis.line",
                                        "key",
                                        "point.3.connected.trianglepath.dotted",
                                        "text.alignleft",
                                        "wrench.and.screwdriver",
                                        "lock.shield",
                                        "keyboard"};

// Every text of a topic that a reader sees, with where it comes from.
struct Text {
    // Label for failure messages, such as "objects block 1 key 0".
    std::string where;
    std::string text;
    bool translated;  // false for texts that are the same in every language (table keys)
};

// Order: the title, then each block in turn; bullets give each item, tables each row's key then
// value, screenshots only their caption. The English log topic, a paragraph and a four-row table,
// thus gives 1 + 1 + 8 = 10 texts.
std::vector<Text> textsOf(const HelpTopic& topic) {
    std::vector<Text> texts{{topic.id + " title", topic.title, true}};
    for (std::size_t b = 0; b < topic.blocks.size(); ++b) {
        const auto& block = topic.blocks[b];
        const std::string where = topic.id + " block " + std::to_string(b);
        if (const auto* p = block.as<HelpBlock::Paragraph>()) {
            texts.push_back({where, p->text, true});
        } else if (const auto* h = block.as<HelpBlock::Heading>()) {
            texts.push_back({where, h->text, true});
        } else if (const auto* l = block.as<HelpBlock::Bullets>()) {
            for (std::size_t i = 0; i < l->items.size(); ++i) {
                texts.push_back({where + " bullet " + std::to_string(i), l->items[i], true});
            }
        } else if (const auto* t = block.as<HelpBlock::Table>()) {
            for (std::size_t i = 0; i < t->rows.size(); ++i) {
                // Keys are marked untranslated; the structure test compares them with the English
                // keys instead.
                texts.push_back({where + " key " + std::to_string(i), t->rows[i].key, false});
                texts.push_back({where + " value " + std::to_string(i), t->rows[i].value, true});
            }
        } else if (const auto* tip = block.as<HelpBlock::Tip>()) {
            texts.push_back({where, tip->text, true});
        } else if (const auto* s = block.as<HelpBlock::Screenshot>()) {
            // The image name is left out, as searchText leaves it out.
            texts.push_back({where + " caption", s->caption, true});
        }
    }
    return texts;
}

// Concatenates in topic order; indexes line up across languages only when every topic has the
// English structure.
std::vector<Text> allTexts(const std::vector<HelpTopic>& topics) {
    std::vector<Text> all;
    for (const auto& topic : topics) {
        auto texts = textsOf(topic);
        all.insert(all.end(), texts.begin(), texts.end());
    }
    return all;
}

// A multiset keeps repeats and ignores order, so a translation may move a number within its
// sentence but must keep how often it occurs: "12 of 12" gives {"12", "12"}.
std::multiset<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Counts occurrences that do not overlap: after a hit the position moves to the hit's last
// character and the loop's +1 past it, so "****" holds "**" twice and "***" only once.
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) {
        ++n;
        pos += what.size() - 1;
    }
    return n;
}

TEST(HelpTopicsTest, ElevenTopicsWithFixedIdsAndSymbolsInEveryLanguage) {
    for (Language language : allLanguages) {
        const auto topics = helpTopics(language);
        // ASSERT ends the whole test on a wrong count, before kIds and kSymbols could be indexed
        // beyond their 11 entries.
        ASSERT_EQ(topics.size(), 11u) << rawValue(language);
        for (std::size_t i = 0; i < topics.size(); ++i) {
            EXPECT_EQ(topics[i].id, kIds[i]) << rawValue(language);
            EXPECT_EQ(topics[i].symbol, kSymbols[i]) << rawValue(language);
        }
    }
}

TEST(HelpTopicsTest, TitlesInEveryLanguage) {
    // One row per topic in id order, one column per language in the order of allLanguages.
    const std::vector<std::vector<std::string>> titles{
        {"Getting started", "Aan de slag", "Erste Schritte", "Premiers pas", "Primeros pasos"},
        {"Devices, objects and properties", "Apparaten, objecten en eigenschappen",
         "Geräte, Objekte und Eigenschaften", "Appareils, objets et propriétés",
         "Dispositivos, objetos y propiedades"},
        {"Writing values", "Waarden schrijven", "Werte schreiben", "Écrire des valeurs",
         "Escribir valores"},
        {"Graph", "Grafiek", "Diagramm", "Graphique", "Gráfico"},
        {"COV, trends, schedules and alarms", "COV, trends, schema's en alarmen",
         "COV, Trends, Zeitpläne und Alarme", "COV, tendances, programmes et alarmes",
         "COV, tendencias, horarios y alarmas"},
        {"Device management and password", "Apparaatbeheer en wachtwoord",
         "Geräteverwaltung und Passwort", "Gestion de l'appareil et mot de passe",
         "Gestión del dispositivo y contraseña"},
        {"Other subnets and routers", "Andere subnetten en routers", "Andere Subnetze und Router",
         "Autres sous-réseaux et routeurs", "Otras subredes y routers"},
        {"Reading the log", "De log lezen", "Das Protokoll lesen", "Lire le journal",
         "Leer el registro"},
        {"Troubleshooting", "Problemen oplossen", "Fehlerbehebung", "Dépannage",
         "Solución de problemas"},
        {"Privacy and security", "Privacy en veiligheid", "Datenschutz und Sicherheit",
         "Confidentialité et sécurité", "Privacidad y seguridad"},
        {"Keyboard shortcuts", "Toetscombinaties", "Tastaturkurzbefehle", "Raccourcis clavier",
         "Atajos de teclado"},
    };
    for (std::size_t l = 0; l < allLanguages.size(); ++l) {
        const auto topics = helpTopics(allLanguages[l]);
        for (std::size_t i = 0; i < topics.size(); ++i) {
            EXPECT_EQ(topics[i].title, titles[i][l]);
        }
    }
}

// Screenshots are collected from all topics in order, each with the id of the topic holding it.
TEST(HelpTopicsTest, ScreenshotsWithTheirCaptionsInEveryLanguage) {
    const std::vector<std::string> overview{
        "Devices found, their objects and the properties of a setpoint",
        "Gevonden apparaten, hun objecten en de eigenschappen van een setpoint",
        "Gefundene Geräte, ihre Objekte und die Eigenschaften eines Sollwerts",
        "Appareils trouvés, leurs objets et les propriétés d'une consigne",
        "Dispositivos encontrados, sus objetos y las propiedades de una consigna"};
    const std::vector<std::string> graph{
        "Two temperatures in the graph, with minimum, maximum and average",
        "Twee temperaturen in de grafiek, met minimum, maximum en gemiddelde",
        "Zwei Temperaturen im Diagramm, mit Minimum, Maximum und Mittelwert",
        "Deux températures dans le graphique, avec minimum, maximum et moyenne",
        "Dos temperaturas en el gráfico, con mínimo, máximo y media"};
    for (std::size_t l = 0; l < allLanguages.size(); ++l) {
        const auto topics = helpTopics(allLanguages[l]);
        // The pointers point into topics, which stays unchanged for this language's pass.
        std::vector<std::pair<std::string, const HelpBlock::Screenshot*>> shots;
        for (const auto& topic : topics) {
            for (const auto& block : topic.blocks) {
                if (const auto* s = block.as<HelpBlock::Screenshot>()) {
                    shots.emplace_back(topic.id, s);
                }
            }
        }
        // Exactly two screenshots across all topics, in topic order: the overview in
        // getting-started and the graph in graph.
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(shots[0].first, "getting-started");
        EXPECT_EQ(shots[0].second->imageName, "overview");
        EXPECT_EQ(shots[0].second->caption, overview[l]);
        EXPECT_EQ(shots[1].first, "graph");
        EXPECT_EQ(shots[1].second->imageName, "graph");
        EXPECT_EQ(shots[1].second->caption, graph[l]);
    }
}

using Kind = HelpBlock::Kind;

TEST(HelpTopicsTest, EnglishBlocksInTheirOrder) {
    // One list of block kinds per topic, in kIds order.
    const std::vector<std::vector<Kind>> kinds{
        {Kind::paragraph, Kind::screenshot, Kind::bullets, Kind::tip},
        {Kind::paragraph, Kind::table, Kind::paragraph, Kind::tip},
        {Kind::paragraph, Kind::heading, Kind::paragraph, Kind::bullets, Kind::tip},
        {Kind::paragraph, Kind::screenshot, Kind::bullets},
        {Kind::heading, Kind::paragraph, Kind::heading, Kind::paragraph, Kind::heading,
         Kind::paragraph, Kind::heading, Kind::paragraph},
        {Kind::paragraph, Kind::bullets, Kind::heading, Kind::paragraph, Kind::tip},
        {Kind::paragraph, Kind::paragraph, Kind::heading, Kind::paragraph, Kind::tip},
        {Kind::paragraph, Kind::table},
        {Kind::heading, Kind::bullets, Kind::heading, Kind::bullets, Kind::heading, Kind::bullets},
        {Kind::bullets, Kind::tip},
        {Kind::table},
    };
    const auto topics = helpTopics(Language::en);
    ASSERT_EQ(topics.size(), kinds.size());
    for (std::size_t i = 0; i < topics.size(); ++i) {
        std::vector<Kind> actual;
        for (const auto& block : topics[i].blocks) {
            actual.push_back(block.kind());
        }
        EXPECT_EQ(actual, kinds[i]) << topics[i].id;
    }

    // Headings and list sizes as written in English.
    const auto heading = [&](std::size_t topic, std::size_t block) {
        // payload throws if the block at these indexes is not a heading; (4, 0), for example, is
        // block 0 of cov-trends.
        return payload<HelpBlock::Heading>(topics[topic].blocks[block]).text;
    };
    EXPECT_EQ(heading(2, 1), "Priorities");
    EXPECT_EQ(heading(4, 0), "COV");
    EXPECT_EQ(heading(4, 2), "Trend logs");
    EXPECT_EQ(heading(4, 4), "Schedules");
    EXPECT_EQ(heading(4, 6), "Alarms");
    EXPECT_EQ(heading(5, 2), "Password");
    EXPECT_EQ(heading(6, 2), "Ports: BAC0 to BACF");
    EXPECT_EQ(heading(8, 0), "No device appears");
    EXPECT_EQ(heading(8, 2), "The device is found but its objects do not come");
    EXPECT_EQ(heading(8, 4), "Writing is refused");

    const auto bulletCount = [&](std::size_t topic, std::size_t block) {
        return payload<HelpBlock::Bullets>(topics[topic].blocks[block]).items.size();
    };
    EXPECT_EQ(bulletCount(0, 2), 4u);
    EXPECT_EQ(bulletCount(2, 3), 2u);
    EXPECT_EQ(bulletCount(3, 2), 4u);
    EXPECT_EQ(bulletCount(5, 1), 3u);
    EXPECT_EQ(bulletCount(8, 1), 4u);
    EXPECT_EQ(bulletCount(8, 3), 2u);
    EXPECT_EQ(bulletCount(8, 5), 3u);
    EXPECT_EQ(bulletCount(9, 0), 3u);
}

TEST(HelpTopicsTest, TablesAsWrittenInEnglish) {
    const auto topics = helpTopics(Language::en);
    const auto rows = [&](std::size_t topic, std::size_t block) {
        // Returns a copy of the rows of the table at (topic, block); payload throws if that block
        // is not a table.
        return payload<HelpBlock::Table>(topics[topic].blocks[block]).rows;
    };
    const std::vector<HelpRow> objects{
        {"AI · AO · AV", "Analog input, output and value: a number with a unit."},
        {"BI · BO · BV", "Binary input, output and value: `inactive` or `active`."},
        {"MSI · MSO · MSV",
         "Multi-state: a state as a number (1, 2, 3 …); the names are in `state-text`."},
        {"DEV", "The device itself: name, vendor, model and firmware."},
    };
    const std::vector<HelpRow> log{
        {"Who-Is / I-Am", "Searching, and the answer of a device."},
        {"ReadProperty #12",
         "A request with sequence number 12; the answer carries the same number."},
        {"error / Reject / Abort",
         "The device could not or would not carry out the request; the reason is given."},
        {"segment", "A long answer that arrives in pieces."},
    };
    const std::vector<HelpRow> shortcuts{
        {"Ctrl+R", "Start or stop"},
        {"Ctrl+Shift+F", "Find devices"},
        {"Ctrl+Shift+R", "Refresh values now"},
        {"Ctrl+Shift+E", "Export the objects as CSV"},
        {"Ctrl+Shift+L", "Show or hide the graph"},
        {"Ctrl+L", "Show or hide the log"},
        {"Ctrl+S", "Save the log"},
        {"Ctrl+K", "Clear the log"},
        {"Ctrl+F", "Find in the log"},
        {"F1", "This help"},
    };
    // Objects table in topic 1 block 1, log table in topic 7 block 1, shortcuts in topic 10, its
    // only block.
    EXPECT_EQ(rows(1, 1), objects);
    EXPECT_EQ(rows(7, 1), log);
    EXPECT_EQ(rows(10, 0), shortcuts);
    // The same keys, in the same order, as the menus bind.
    ASSERT_EQ(Shortcuts::all.size(), shortcuts.size());
    for (std::size_t i = 0; i < shortcuts.size(); ++i) {
        EXPECT_EQ(shortcuts[i].key, Shortcuts::all[i].keys);
    }
}

// The same blocks, of the same kinds, with the same list sizes, table keys and image names.
TEST(HelpTopicsTest, EveryLanguageHasTheEnglishStructure) {
    // English is the reference; each language's topics are compared with it block by block.
    const auto english = helpTopics(Language::en);
    for (Language language : allLanguages) {
        const auto topics = helpTopics(language);
        ASSERT_EQ(topics.size(), english.size());
        for (std::size_t i = 0; i < topics.size(); ++i) {
            const auto& a = english[i].blocks;
            const auto& b = topics[i].blocks;
            ASSERT_EQ(a.size(), b.size()) << topics[i].id << " " << rawValue(language);
            for (std::size_t k = 0; k < a.size(); ++k) {
                const std::string where = topics[i].id + " block " + std::to_string(k) + " " +
                                          std::string(rawValue(language));
                // Asserted before payload is called on b[k], which would throw if the translated
                // block had another kind.
                ASSERT_EQ(a[k].kind(), b[k].kind()) << where;
                if (const auto* list = a[k].as<HelpBlock::Bullets>()) {
                    EXPECT_EQ(list->items.size(), payload<HelpBlock::Bullets>(b[k]).items.size())
                        << where;
                } else if (const auto* table = a[k].as<HelpBlock::Table>()) {
                    const auto& other = payload<HelpBlock::Table>(b[k]).rows;
                    // Row counts must match before other is indexed; keys must be identical, while
                    // values are covered by the translation tests.
                    ASSERT_EQ(table->rows.size(), other.size()) << where;
                    for (std::size_t r = 0; r < other.size(); ++r) {
                        EXPECT_EQ(table->rows[r].key, other[r].key) << where;
                    }
                } else if (const auto* shot = a[k].as<HelpBlock::Screenshot>()) {
                    EXPECT_EQ(shot->imageName, payload<HelpBlock::Screenshot>(b[k]).imageName)
                        << where;
                }
            }
        }
    }
}

TEST(HelpTopicsTest, EveryTextIsWrittenAndTranslated) {
    const auto english = allTexts(helpTopics(Language::en));
    // Texts that are rightly the same in a language: a BACnet word, or a word it borrows.
    const std::set<std::pair<std::string, std::string>> same{
        {"en", "COV"}, {"nl", "COV"}, {"de", "COV"}, {"fr", "COV"}, {"es", "COV"},
    };
    for (Language language : allLanguages) {
        const auto texts = allTexts(helpTopics(language));
        // Sizes must match before english[i] is read at this language's positions.
        ASSERT_EQ(texts.size(), english.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i];
            // An empty text is reported, then skipped for the first and last character checks,
            // since front() and back() are undefined on an empty string.
            EXPECT_FALSE(t.text.empty()) << t.where << " " << rawValue(language);
            if (!t.text.empty()) {
                EXPECT_NE(t.text.front(), ' ') << t.where;
                EXPECT_NE(t.text.back(), ' ') << t.where;
            }
            EXPECT_EQ(t.text.find("  "), std::string::npos) << t.where << ": " << t.text;
            // Untranslated texts such as table keys, and the listed language and text pairs, may
            // equal the English; every other text must differ from the English text at the same
            // index. The English exemptions never apply, since English is skipped here.
            if (language != Language::en && t.translated &&
                !same.count({std::string(rawValue(language)), t.text})) {
                EXPECT_NE(t.text, english[i].text) << t.where << " " << rawValue(language);
            }
        }
    }
}

// Numbers, ports, shortcuts, the standard's names in code spans and the Markdown marks are
// the same in every language.
TEST(HelpTopicsTest, TranslationsKeepNumbersShortcutsCodeAndMarks) {
    const std::regex numbers("[0-9]+");
    // Either Ctrl+ with an optional Shift+ and a key, or F1 on its own; the alternation spans the
    // whole pattern.
    const std::regex shortcuts("(Ctrl\\+)(Shift\\+)?[A-Z0-9]+|F1");
    const std::regex code("`[^`]*`");
    // A single-asterisk span whose first character is not a blank and which touches no other
    // asterisk, so bold ** marks do not count; the character before and after is part of the
    // match.
    const std::regex italic("(^|[^*])\\*[^* ][^*]*\\*($|[^*])");
    const auto english = allTexts(helpTopics(Language::en));
    for (Language language : allLanguages) {
        const auto texts = allTexts(helpTopics(language));
        ASSERT_EQ(texts.size(), english.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& t = texts[i].text;
            const auto& e = english[i].text;
            const std::string where = texts[i].where + " " + std::string(rawValue(language));
            // Numbers, shortcuts and code spans must match as multisets, so a code span such as
            // `present-value` stays untranslated while the words around it change.
            EXPECT_EQ(matches(t, numbers), matches(e, numbers)) << where << ": " << t;
            EXPECT_EQ(matches(t, shortcuts), matches(e, shortcuts)) << where << ": " << t;
            EXPECT_EQ(matches(t, code), matches(e, code)) << where << ": " << t;
            // The count of ** must equal the English and be even, as must the count of backticks,
            // so no mark is left unclosed.
            EXPECT_EQ(count(t, "**"), count(e, "**")) << where << ": " << t;
            EXPECT_EQ(count(t, "**") % 2, 0u) << where;
            EXPECT_EQ(count(t, "`") % 2, 0u) << where;
            // Italic spans are compared by count only, since the italic words themselves are
            // translated.
            EXPECT_EQ(matches(t, italic).size(), matches(e, italic).size()) << where << ": " << t;
        }
    }
}

TEST(HelpTopicsTest, ItalicAndCodeWhereTheyBelong) {
    for (Language language : allLanguages) {
        const auto topics = helpTopics(language);
        // Indexes follow kIds: 0 getting-started, 6 networks, 1 objects, 2 writing, 5 management.
        EXPECT_NE(topics[0].searchText().find("*Who-Is*"), std::string::npos);
        EXPECT_NE(topics[6].searchText().find("*Who-Is*"), std::string::npos);
        EXPECT_NE(topics[1].searchText().find("`present-value`"), std::string::npos);
        EXPECT_NE(topics[2].searchText().find("`priority-array`"), std::string::npos);
        EXPECT_NE(topics[2].searchText().find("`relinquish-default`"), std::string::npos);
        EXPECT_NE(topics[5].searchText().find("`password-failure`"), std::string::npos);
        // The device instance is named in italics in every language.
        const auto& objects = payload<HelpBlock::Paragraph>(topics[1].blocks[0]).text;
        // The pattern also matches the inner *x* of a bold **x**, so the paragraph may hold one
        // such span in all, italic or bold.
        EXPECT_EQ(matches(objects, std::regex("\\*[^*`]+\\*")).size(), 1u) << objects;
    }
}

// The help speaks of this computer, its firewall and portable shortcuts; no other platform's
// keys, settings or spreadsheet programs are named.
TEST(HelpTopicsTest, NoWordsOfAnotherPlatform) {
    // Plain case-sensitive substring search, so "Mac" would not catch "macOS"; both are listed.
    const std::vector<std::string> foreign{"⌘",       "⇧",    "Mac", "macOS", "System Settings",
                                           "Numbers", "Excel"};
    for (Language language : allLanguages) {
        for (const auto& t : allTexts(helpTopics(language))) {
            for (const auto& word : foreign) {
                EXPECT_EQ(t.text.find(word), std::string::npos)
                    << t.where << " " << rawValue(language) << ": " << t.text;
            }
        }
        // The firewall hint stands where the first steps and the troubleshooting need it.
        const auto topics = helpTopics(language);
        // Block 3 of getting-started is its tip and block 1 of troubleshooting its first bullet
        // list, as in the English layout above.
        const auto& tip = payload<HelpBlock::Tip>(topics[0].blocks[3]).text;
        const auto& firstCheck = payload<HelpBlock::Bullets>(topics[8].blocks[1]).items[0];
        for (const auto* text : {&tip, &firstCheck}) {
            EXPECT_NE(text->find("UDP"), std::string::npos) << *text;
            EXPECT_NE(text->find("47808"), std::string::npos) << *text;
        }
    }
}

// Lowercases both strings byte by byte through unsigned char, which keeps std::tolower defined for
// bytes above 127; the bytes of a multi-byte UTF-8 character are passed one at a time.
bool containsIgnoringCase(const std::string& text, const std::string& query) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(text).find(lower(query)) != std::string::npos;
}

// Ids of the topics whose search text holds the query, in topic order; an empty result means no
// topic matched.
std::vector<std::string> search(const std::vector<HelpTopic>& topics, const std::string& query) {
    std::vector<std::string> ids;
    for (const auto& topic : topics) {
        if (containsIgnoringCase(topic.searchText(), query)) {
            ids.push_back(topic.id);
        }
    }
    return ids;
}

TEST(HelpTopicsTest, SearchFindsCaptionsAndTableValuesButNoImageNames) {
    const auto topics = helpTopics(Language::en);
    // "overview" is only an image name and "chart.xyaxis" only a symbol, so both must find
    // nothing; the lowercase "troubleshooting" finds its title through case folding, and no other
    // topic's text holds the word.
    EXPECT_EQ(search(topics, "overview"), std::vector<std::string>{});
    EXPECT_EQ(search(topics, "Devices found"), std::vector<std::string>{"getting-started"});
    // "sequence number" stands only in a value of the log table.
    EXPECT_EQ(search(topics, "sequence number"), std::vector<std::string>{"log"});
    EXPECT_EQ(search(topics, "chart.xyaxis"), std::vector<std::string>{});
    EXPECT_EQ(search(topics, "troubleshooting"), std::vector<std::string>{"troubleshooting"});
}

TEST(HelpTopicsTest, BuiltAnewForTheLanguageInForce) {
    // L10n::Help::topics must give the topics of the language in force, equal to helpTopics for
    // L10n::language(), and the same again on a second call.
    const auto first = L10n::Help::topics();
    EXPECT_EQ(first, helpTopics(L10n::language()));
    EXPECT_EQ(first, L10n::Help::topics());
    for (Language language : allLanguages) {
        if (language != Language::en) {
            EXPECT_FALSE(helpTopics(language) == helpTopics(Language::en)) << rawValue(language);
        }
    }
}

}  // namespace
}  // namespace delver
