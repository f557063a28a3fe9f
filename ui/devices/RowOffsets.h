// Where each row of a long column of mostly equal rows lies, kept as rows join, leave or change.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace delver::ui {

// The heights of a column of rows, stored as one common height and the few rows of another
// height, so that a row joining, leaving or changing costs the number of such rows, not the
// length of the column; a row's top and the row at a height are found by search.
class RowOffsets {
  public:
    // Every row anew, most of them `common` high.
    void reset(int common, const std::vector<int>& heights);

    int count() const { return count_; }
    // The height of the whole column.
    std::int64_t total() const;
    int height(int row) const;
    std::int64_t top(int row) const;
    // The row that holds this height of the column, or -1 above or below every row.
    int rowAt(std::int64_t y) const;

    // Rows of these heights join before `first` (at the end when it is `count()`).
    void insert(int first, const std::vector<int>& heights);
    // The rows [first, last] leave.
    void remove(int first, int last);
    // Whether the row's height changed.
    bool set(int row, int height);

  private:
    // The index in `other_` of the first row at or after `row`.
    std::size_t firstAtOrAfter(int row) const;
    // What the rows of `other_` before `index` add to the common height.
    std::int64_t extraBefore(std::size_t index) const;

    int common_ = 0;
    int count_ = 0;
    // The rows of another height, in order, with their height less the common one.
    std::vector<std::pair<int, int>> other_;
    // extras_[k]: what other_[0..k) add; rebuilt when asked after a change.
    mutable std::vector<std::int64_t> extras_;
    mutable bool extrasKnown_ = false;
};

}  // namespace delver::ui
