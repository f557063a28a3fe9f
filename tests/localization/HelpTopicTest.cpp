/*
 * Checks HelpTopic and HelpBlock as values: searchText joins the title and the readable block
 * texts, and equality and hashing see every field, the block kinds and canonical Unicode
 * equivalence. Topics are built in place as {id, title, symbol, blocks}, and the equality cases
 * each change one part of a shared base topic. The last test puts topics in an std::unordered_set,
 * which needs equality and hash to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "localization/HelpTopic.h"

namespace delver {
namespace {

struct SearchCase {
    const char* name;
    HelpTopic topic;
    std::string expected;
};

// Each block text after the title takes one blank before it, so an empty paragraph still adds a
// blank while an empty bullet list, having no items, adds nothing: "T" + " " + "" + " Z" gives "T
// Z".
TEST(HelpTopicSearchTextTest, TitleThenEveryBlockTextInOrder) {
    const std::vector<SearchCase> cases{
        {"table rows give key then value",
         {"shortcuts",
          "Keyboard shortcuts",
          "keyboard",
          {HelpBlock::table({{"⌘R", "Start or stop"}, {"⌘S", "Save the log"}})}},
         "Keyboard shortcuts ⌘R Start or stop ⌘S Save the log"},
        {"screenshot gives its caption, not its image name",
         {"t",
          "T",
          "symbol",
          {HelpBlock::paragraph("A"), HelpBlock::screenshot("overview", "B"), HelpBlock::tip("C")}},
         "T A B C"},
        {"no blocks", {"id", "Only the title", "symbol", {}}, "Only the title"},
        {"heading and every bullet; Markdown kept",
         {"id",
          "Title",
          "symbol",
          {HelpBlock::heading("**H**"), HelpBlock::bullets({"one `x`", "*two*", "three"})}},
         "Title **H** one `x` *two* three"},
        {"empty texts still take their blank",
         {"id", "T", "s", {HelpBlock::paragraph(""), HelpBlock::bullets({}), HelpBlock::tip("Z")}},
         "T  Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.topic.searchText(), c.expected) << c.name;
    }
}

// Id, symbol and image name all contain "secret" while the title and caption do not, so any trace
// of it means one of those three entered the search text.
TEST(HelpTopicSearchTextTest, IdSymbolAndImageNameNeverEnter) {
    const HelpTopic topic{
        "secret-id", "Title", "secret.symbol", {HelpBlock::screenshot("secret-image", "Caption")}};
    const auto text = topic.searchText();
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
}

// Block positions matter: 0 paragraph, 1 bullets, 2 table, 3 screenshot, as the edits below index
// them.
HelpTopic baseTopic() {
    return {"objects",
            "Devices",
            "list.bullet.indent",
            {HelpBlock::paragraph("A paragraph"), HelpBlock::bullets({"one", "two"}),
             HelpBlock::table({{"AI", "Analog"}}), HelpBlock::screenshot("overview", "Caption")}};
}

struct DifferentCase {
    const char* name;
    HelpTopic topic;
};

TEST(HelpTopicEqualityTest, AnyDifferenceMakesTopicsUnequal) {
    std::vector<DifferentCase> cases;
    // Each case starts from a fresh base and changes one thing; every case must change the hash as
    // well, not only equality.
    auto change = [&](const char* name, auto&& edit) {
        HelpTopic t = baseTopic();
        edit(t);
        cases.push_back({name, std::move(t)});
    };
    change("id", [](HelpTopic& t) { t.id = "writing"; });
    change("title", [](HelpTopic& t) { t.title = "Devices!"; });
    change("symbol", [](HelpTopic& t) { t.symbol = "pencil"; });
    change("one bullet", [](HelpTopic& t) { t.blocks[1] = HelpBlock::bullets({"one", "twO"}); });
    change("bullet count", [](HelpTopic& t) { t.blocks[1] = HelpBlock::bullets({"one"}); });
    change("row value", [](HelpTopic& t) { t.blocks[2] = HelpBlock::table({{"AI", "Analog."}}); });
    change("row key and value swapped", [](HelpTopic& t) {
        t.blocks[2] = HelpBlock::table({{"Analog", "AI"}});
    });
    change("extra row", [](HelpTopic& t) {
        // An empty row still counts, so a table's row count enters both equality and hash.
        t.blocks[2] = HelpBlock::table({{"AI", "Analog"}, {"", ""}});
    });
    change("image name",
           [](HelpTopic& t) { t.blocks[3] = HelpBlock::screenshot("graph", "Caption"); });
    change("caption",
           [](HelpTopic& t) { t.blocks[3] = HelpBlock::screenshot("overview", "caption"); });
    change("block removed", [](HelpTopic& t) { t.blocks.pop_back(); });
    change("blocks reordered", [](HelpTopic& t) { std::swap(t.blocks[0], t.blocks[1]); });
    // Same text as the paragraph it replaces; only the block kind differs.
    change("same text, other case",
           [](HelpTopic& t) { t.blocks[0] = HelpBlock::tip("A paragraph"); });

    const HelpTopic base = baseTopic();
    EXPECT_EQ(base, baseTopic());
    EXPECT_EQ(hashValue(base), hashValue(baseTopic()));
    for (const auto& c : cases) {
        EXPECT_FALSE(c.topic == base) << c.name;
        EXPECT_NE(hashValue(c.topic), hashValue(base)) << c.name;
    }
}

// The blocks stand in Kind order, so kind() must number them paragraph 0, heading 1, bullets 2,
// table 3, tip 4, screenshot 5; with every text "x", only the kind tells them apart in equality
// and hash.
TEST(HelpBlockEqualityTest, CaseMattersEvenWithTheSameText) {
    const std::vector<HelpBlock> blocks{
        HelpBlock::paragraph("x"),      HelpBlock::heading("x"), HelpBlock::bullets({"x"}),
        HelpBlock::table({{"x", "x"}}), HelpBlock::tip("x"),     HelpBlock::screenshot("x", "x"),
    };
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(blocks[i].kind()), i);
        for (std::size_t j = 0; j < blocks.size(); ++j) {
            EXPECT_EQ(blocks[i] == blocks[j], i == j) << i << " vs " << j;
            if (i != j) {
                EXPECT_NE(hashValue(blocks[i]), hashValue(blocks[j])) << i << " vs " << j;
            }
        }
    }
}

TEST(HelpTopicEqualityTest, CanonicallyEquivalentTextsAreEqualAndHashAlike) {
    // "é" as one code point (U+00E9) and as "e" with a combining acute accent (U+0301).
    const std::string composed = "Caf\xC3\xA9";
    const std::string decomposed = "Cafe\xCC\x81";
    // Guards that the two spellings really differ as bytes, else the equalities below would prove
    // nothing.
    ASSERT_NE(composed, decomposed);

    const HelpRow a{composed, "x"};
    const HelpRow b{decomposed, "x"};
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashValue(a), hashValue(b));

    const HelpTopic ta{"id", composed, "s", {HelpBlock::bullets({composed})}};
    const HelpTopic tb{"id", decomposed, "s", {HelpBlock::bullets({decomposed})}};
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(hashValue(ta), hashValue(tb));

    // Text that is not UTF-8 equals only itself.
    const HelpBlock bad = HelpBlock::paragraph("\xFF\xFE");
    EXPECT_EQ(bad, HelpBlock::paragraph("\xFF\xFE"));
    EXPECT_EQ(hashValue(bad), hashValue(HelpBlock::paragraph("\xFF\xFE")));
    EXPECT_FALSE(bad == HelpBlock::paragraph("\xFF"));
}

TEST(HelpTopicEqualityTest, TopicsWorkInHashedSets) {
    std::unordered_set<HelpTopic> set;
    set.insert(baseTopic());
    set.insert(baseTopic());
    HelpTopic other = baseTopic();
    other.blocks[1] = HelpBlock::bullets({"one", "three"});
    set.insert(other);
    // The second equal insert is dropped and the changed bullet makes the third a new element: two
    // in all.
    EXPECT_EQ(set.size(), 2u);
    EXPECT_EQ(set.count(baseTopic()), 1u);
}

}  // namespace
}  // namespace delver
