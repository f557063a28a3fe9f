/*
 * Gives help rows, blocks and topics an equality and a hash that treat canonically equivalent
 * texts as the same. It also flattens a topic into the text the help search scans. Every text
 * comparison goes through equalTexts, and every text hash goes through hashText, so texts that
 * compare equal always feed the same value into the hash. Block work is done by three visitors run
 * with std::visit over a block's variant: SameContent compares, HashContent mixes into a caller's
 * seed, and SearchParts gathers pointers to the searchable strings. Topics compare and hash their
 * blocks in order, so the same blocks in another order differ.
 */
#include "localization/HelpTopic.h"

#include <functional>

#include "protocol/CanonicalText.h"
#include "protocol/Hashing.h"

namespace delver {

namespace {

// Delegates to canonicallyEqual, so a precomposed é and an e followed by a combining acute accent
// count as the same text even though their bytes differ.
bool equalTexts(const std::string& a, const std::string& b) {
    return canonicallyEqual(a, b);
}

// Equal only with the same length and canonically equal items at each position. The same items in
// another order are unequal, and two empty lists are equal.
bool equalTextLists(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!equalTexts(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

// Canonically equivalent texts must hash alike, so the hash is taken of the NFC form; text
// that is not valid UTF-8 only ever equals itself and hashes as its bytes.
std::size_t hashText(const std::string& text) {
    if (const auto normal = nfcForm(text)) {
        return std::hash<std::string>{}(*normal);
    }
    return std::hash<std::string>{}(text);
}

void combineText(std::size_t& seed, const std::string& text) {
    hashCombine(seed, hashText(text));
}

// Compares two blocks by case and content. The typed overloads handle same-case pairs, and the
// template catches every mixed pair, so a heading and a paragraph with the same text are unequal.
struct SameContent {
    bool operator()(const HelpBlock::Paragraph& a, const HelpBlock::Paragraph& b) const {
        return equalTexts(a.text, b.text);
    }
    bool operator()(const HelpBlock::Heading& a, const HelpBlock::Heading& b) const {
        return equalTexts(a.text, b.text);
    }
    bool operator()(const HelpBlock::Bullets& a, const HelpBlock::Bullets& b) const {
        return equalTextLists(a.items, b.items);
    }
    bool operator()(const HelpBlock::Table& a, const HelpBlock::Table& b) const {
        return a.rows == b.rows;
    }
    bool operator()(const HelpBlock::Tip& a, const HelpBlock::Tip& b) const {
        return equalTexts(a.text, b.text);
    }
    bool operator()(const HelpBlock::Screenshot& a, const HelpBlock::Screenshot& b) const {
        return equalTexts(a.imageName, b.imageName) && equalTexts(a.caption, b.caption);
    }
    template <typename A, typename B>
    bool operator()(const A&, const B&) const {
        return false;
    }
};

// Mixes a block's payload into the caller's seed through the reference. Lists put their element
// count in first, so the count is part of the hash.
struct HashContent {
    std::size_t& seed;

    void operator()(const HelpBlock::Paragraph& p) const { combineText(seed, p.text); }
    void operator()(const HelpBlock::Heading& h) const { combineText(seed, h.text); }
    void operator()(const HelpBlock::Bullets& b) const {
        hashCombine(seed, b.items.size());
        for (const auto& item : b.items) {
            combineText(seed, item);
        }
    }
    void operator()(const HelpBlock::Table& t) const {
        hashCombine(seed, t.rows.size());
        for (const auto& row : t.rows) {
            combineText(seed, row.key);
            combineText(seed, row.value);
        }
    }
    void operator()(const HelpBlock::Tip& t) const { combineText(seed, t.text); }
    void operator()(const HelpBlock::Screenshot& s) const {
        combineText(seed, s.imageName);
        combineText(seed, s.caption);
    }
};

// Stores pointers into the block's own strings instead of copies. These stay valid only while the
// topic is alive and unchanged, which holds because searchText uses them before it returns.
struct SearchParts {
    std::vector<const std::string*>& parts;

    void operator()(const HelpBlock::Paragraph& p) const { parts.push_back(&p.text); }
    void operator()(const HelpBlock::Heading& h) const { parts.push_back(&h.text); }
    void operator()(const HelpBlock::Bullets& b) const {
        for (const auto& item : b.items) {
            parts.push_back(&item);
        }
    }
    void operator()(const HelpBlock::Table& t) const {
        for (const auto& row : t.rows) {
            parts.push_back(&row.key);
            parts.push_back(&row.value);
        }
    }
    void operator()(const HelpBlock::Tip& t) const { parts.push_back(&t.text); }
    void operator()(const HelpBlock::Screenshot& s) const { parts.push_back(&s.caption); }
};

}  // namespace

bool operator==(const HelpRow& a, const HelpRow& b) {
    return equalTexts(a.key, b.key) && equalTexts(a.value, b.value);
}

bool operator==(const HelpBlock& a, const HelpBlock& b) {
    return std::visit(SameContent{}, a.storage_, b.storage_);
}

bool operator==(const HelpTopic& a, const HelpTopic& b) {
    return equalTexts(a.id, b.id) && equalTexts(a.title, b.title) &&
           equalTexts(a.symbol, b.symbol) && a.blocks == b.blocks;
}

std::string HelpTopic::searchText() const {
    std::vector<const std::string*> parts{&title};
    for (const auto& block : blocks) {
        std::visit(SearchParts{parts}, block.storage());
    }
    // Reserves the text lengths plus one byte per part, one more than the n-1 blanks needed. For
    // example, a 5-byte title and items of 3 and 4 bytes reserve 15 bytes for a 14-byte result.
    std::size_t size = parts.size();
    for (const auto* part : parts) {
        size += part->size();
    }
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A blank goes before every part but the first, even an empty part, so an empty text
        // yields two blanks in a row.
        if (i > 0) {
            joined += ' ';
        }
        joined += *parts[i];
    }
    return joined;
}

std::size_t hashValue(const HelpRow& row) {
    std::size_t seed = 0;
    combineText(seed, row.key);
    combineText(seed, row.value);
    return seed;
}

std::size_t hashValue(const HelpBlock& block) {
    std::size_t seed = 0;
    // The case number goes in first, so a paragraph and a tip with the same text give different
    // hash inputs. This relies on Kind following the variant's case order.
    hashCombine(seed, static_cast<std::size_t>(block.kind()));
    std::visit(HashContent{seed}, block.storage());
    return seed;
}

std::size_t hashValue(const HelpTopic& topic) {
    std::size_t seed = 0;
    combineText(seed, topic.id);
    combineText(seed, topic.title);
    combineText(seed, topic.symbol);
    hashCombine(seed, topic.blocks.size());
    for (const auto& block : topic.blocks) {
        hashCombine(seed, hashValue(block));
    }
    return seed;
}

}  // namespace delver
