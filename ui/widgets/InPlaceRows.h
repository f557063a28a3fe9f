// A table model base whose rows are brought to a new list in place, never by a reset.
#pragma once

#include <QAbstractTableModel>
#include <cstddef>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

namespace delver::ui {

// Keeps `rows_` and brings them to a fresh list: rows whose key stays keep their place (a
// changed row is reported by dataChanged, runs of them at once), rows that leave are removed
// and new rows inserted in ranges. Views keep their selection, current row and scroll
// position across every refresh. `Row` needs ==; `Key` a std::hash.
// Main thread only.
template <typename Row, typename Key>
class InPlaceRows : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

  protected:
    template <typename KeyOf>
    void syncRows(std::vector<Row> fresh, KeyOf keyOf) {
        const int lastColumn = columnCount() - 1;
        // Where each old row stood; the first of repeated keys wins.
        std::unordered_map<Key, std::size_t> oldPlace;
        oldPlace.reserve(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            oldPlace.emplace(keyOf(rows_[i]), i);
        }
        const auto ahead = [&](const Row& row, std::size_t consumed) {
            const auto found = oldPlace.find(keyOf(row));
            return found != oldPlace.end() && found->second >= consumed
                       ? std::optional<std::size_t>(found->second)
                       : std::nullopt;
        };
        // Invariant: rows_[pos...] are the old rows from `consumed` on, untouched.
        std::size_t pos = 0;
        std::size_t consumed = 0;
        std::size_t next = 0;
        // The run of changed rows not yet announced: [changedFrom, pos) while `changing`. Two plain
        // values rather than an optional, which g++ 12's optimiser takes for unset here.
        bool changing = false;
        std::size_t changedFrom = 0;
        const auto flushChanged = [&] {
            if (changing) {
                emit dataChanged(index(static_cast<int>(changedFrom), 0),
                                 index(static_cast<int>(pos - 1), lastColumn));
                changing = false;
            }
        };
        while (next < fresh.size()) {
            const std::optional<std::size_t> old = ahead(fresh[next], consumed);
            if (!old) {
                flushChanged();
                std::size_t end = next + 1;
                while (end < fresh.size() && !ahead(fresh[end], consumed)) {
                    ++end;
                }
                beginInsertRows({}, static_cast<int>(pos), static_cast<int>(pos + end - next - 1));
                rows_.insert(
                    rows_.begin() + static_cast<std::ptrdiff_t>(pos),
                    std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(next)),
                    std::make_move_iterator(fresh.begin() + static_cast<std::ptrdiff_t>(end)));
                endInsertRows();
                pos += end - next;
                next = end;
                continue;
            }
            const std::size_t skipped = *old - consumed;
            if (skipped > 0) {
                flushChanged();
                beginRemoveRows({}, static_cast<int>(pos), static_cast<int>(pos + skipped - 1));
                rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos),
                            rows_.begin() + static_cast<std::ptrdiff_t>(pos + skipped));
                endRemoveRows();
                consumed += skipped;
            }
            if (rows_[pos] == fresh[next]) {
                flushChanged();
            } else {
                rows_[pos] = std::move(fresh[next]);
                if (!changing) {
                    changing = true;
                    changedFrom = pos;
                }
            }
            ++pos;
            ++consumed;
            ++next;
        }
        flushChanged();
        if (pos < rows_.size()) {
            beginRemoveRows({}, static_cast<int>(pos), static_cast<int>(rows_.size() - 1));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos), rows_.end());
            endRemoveRows();
        }
    }

    std::vector<Row> rows_;
};

}  // namespace delver::ui
