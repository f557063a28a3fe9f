// Typed reading and writing of the user's settings: whole integers, strict and store booleans,
// texts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QSettings;
class QString;

namespace delver {

// A handle on one settings store (QSettings). The platform's store is an INI file on Linux, which
// keeps no types: an integer or a boolean comes back as text after a restart. So every key is read
// by an explicit rule instead of a raw conversion, and the rules accept both the typed values a
// running process holds and the texts a file holds.
//
// Copies share the same store, so the model and its plot store can read and write one file.
// Main thread only (the handle and its copies are not safe to use from several threads).
class SettingsStore {
  public:
    // The user's own store: the platform's format under the application's organisation and name.
    SettingsStore();
    // A store of its own in the INI file at `iniFilePath` (created on the first write).
    explicit SettingsStore(const QString& iniFilePath);

    bool contains(std::string_view key) const;

    // The stored text; nothing when the key is absent or holds no text (a number, a list, bytes).
    std::optional<std::string> text(std::string_view key) const;
    std::string textOr(std::string_view key, std::string fallback) const;

    // The stored value when it is a whole number within 64 bits: an integer, a floating-point value
    // without a fraction, or a decimal text of digits with an optional sign. Nothing otherwise
    // (absent, a boolean, other text, a fraction). No range check beyond that.
    std::optional<std::int64_t> wholeNumber(std::string_view key) const;
    std::int64_t integerOr(std::string_view key, std::int64_t fallback) const;

    // The store's boolean reading: a boolean as stored; a number is true when it is not zero; a
    // text is true when it is "true" or "yes" (any letter case, blanks around ignored) or a whole
    // number other than zero. Everything else, the absent key included, is false.
    bool storeBoolean(std::string_view key) const;

    // The stored value only when it is a boolean (or the text "true" or "false" that a boolean
    // becomes in a file); nothing otherwise.
    std::optional<bool> strictBoolean(std::string_view key) const;
    bool strictBooleanOr(std::string_view key, bool fallback) const;

    // Each write reaches the store at once within this process; sync() also flushes it to disk.
    void setText(std::string_view key, std::string_view value);
    void setInteger(std::string_view key, std::int64_t value);
    void setBoolean(std::string_view key, bool value);
    void remove(std::string_view key);
    void sync();

  private:
    std::shared_ptr<QSettings> settings_;
};

}  // namespace delver
