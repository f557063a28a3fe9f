#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace delver {

// One row of a two-column help table. Texts may hold inline Markdown.
struct HelpRow {
    std::string key;    // left cell
    std::string value;  // right cell

    friend bool operator==(const HelpRow& a, const HelpRow& b);
};

// One content block of a help topic. The cases keep this order; their index is the case
// number that hashing feeds in.
class HelpBlock {
  public:
    enum class Kind : std::size_t { paragraph, heading, bullets, table, tip, screenshot };

    struct Paragraph {
        std::string text;
    };
    struct Heading {
        std::string text;
    };
    struct Bullets {
        std::vector<std::string> items;
    };
    struct Table {
        std::vector<HelpRow> rows;
    };
    struct Tip {
        std::string text;
    };
    // A plain image name ("overview"), not a file name; the caption is shown below the image.
    struct Screenshot {
        std::string imageName;
        std::string caption;
    };

    using Storage = std::variant<Paragraph, Heading, Bullets, Table, Tip, Screenshot>;

    static HelpBlock paragraph(std::string text) { return HelpBlock(Paragraph{std::move(text)}); }
    static HelpBlock heading(std::string text) { return HelpBlock(Heading{std::move(text)}); }
    static HelpBlock bullets(std::vector<std::string> items) {
        return HelpBlock(Bullets{std::move(items)});
    }
    static HelpBlock table(std::vector<HelpRow> rows) { return HelpBlock(Table{std::move(rows)}); }
    static HelpBlock tip(std::string text) { return HelpBlock(Tip{std::move(text)}); }
    static HelpBlock screenshot(std::string imageName, std::string caption) {
        return HelpBlock(Screenshot{std::move(imageName), std::move(caption)});
    }

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    const Storage& storage() const { return storage_; }

    // The payload when the block is of that case, else null.
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&storage_);
    }

    // Same case and equal content; texts compare by canonical equivalence.
    friend bool operator==(const HelpBlock& a, const HelpBlock& b);

  private:
    explicit HelpBlock(Storage storage) : storage_(std::move(storage)) {}

    Storage storage_;
};

// One help topic, built in the language in force. The id is the same in every language.
struct HelpTopic {
    std::string id;      // "getting-started"
    std::string title;   // in the language in force
    std::string symbol;  // symbol image shown beside the title ("play.circle")
    std::vector<HelpBlock> blocks;

    // What the help search looks in: the title, then the texts of every block in order
    // (a table row's key then its value, a screenshot's caption but not its image name),
    // joined with single blanks. Markdown marks stay as they are.
    std::string searchText() const;

    friend bool operator==(const HelpTopic& a, const HelpTopic& b);
};

// Hashing that agrees with the equality above: canonically equivalent texts hash alike.
std::size_t hashValue(const HelpRow& row);
std::size_t hashValue(const HelpBlock& block);
std::size_t hashValue(const HelpTopic& topic);

}  // namespace delver

template <>
struct std::hash<delver::HelpRow> {
    std::size_t operator()(const delver::HelpRow& r) const noexcept { return delver::hashValue(r); }
};
template <>
struct std::hash<delver::HelpBlock> {
    std::size_t operator()(const delver::HelpBlock& b) const noexcept {
        return delver::hashValue(b);
    }
};
template <>
struct std::hash<delver::HelpTopic> {
    std::size_t operator()(const delver::HelpTopic& t) const noexcept {
        return delver::hashValue(t);
    }
};
