// Where each row of a long column of mostly equal rows lies, kept as rows join, leave or change.
#include "ui/devices/RowOffsets.h"

#include <algorithm>

namespace delver::ui {

// Rows whose height differs from `common` are kept as (row, height less common) pairs, in rising
// row order because the loop walks rows upward. For example, common 40 and heights {40, 52, 40}
// give other_ = {(1, 12)}. The prefix sums are marked stale so the next query rebuilds them.
void RowOffsets::reset(int common, const std::vector<int>& heights) {
    common_ = common;
    count_ = static_cast<int>(heights.size());
    other_.clear();
    for (int row = 0; row < count_; ++row) {
        if (heights[static_cast<std::size_t>(row)] != common_) {
            other_.emplace_back(row, heights[static_cast<std::size_t>(row)] - common_);
        }
    }
    extrasKnown_ = false;
}

// A binary search over other_, which stays sorted by row. It returns other_.size() when every
// listed row lies before `row`.
std::size_t RowOffsets::firstAtOrAfter(int row) const {
    return static_cast<std::size_t>(
        std::lower_bound(
            other_.begin(), other_.end(), row,
            [](const std::pair<int, int>& entry, int wanted) { return entry.first < wanted; }) -
        other_.begin());
}

// The prefix sums are rebuilt lazily, once after any change, so that many queries in a row cost
// one pass. They are kept as int64 so a long column cannot overflow.
std::int64_t RowOffsets::extraBefore(std::size_t index) const {
    if (!extrasKnown_) {
        extras_.resize(other_.size() + 1);
        extras_[0] = 0;
        for (std::size_t k = 0; k < other_.size(); ++k) {
            extras_[k + 1] = extras_[k] + other_[k].second;
        }
        extrasKnown_ = true;
    }
    return extras_[index];
}

// With common 40, three rows and other_ = {(1, 12)}, the total is 3 × 40 + 12 = 132.
std::int64_t RowOffsets::total() const {
    return static_cast<std::int64_t>(count_) * common_ + extraBefore(other_.size());
}

int RowOffsets::height(int row) const {
    const std::size_t index = firstAtOrAfter(row);
    return index < other_.size() && other_[index].first == row ? common_ + other_[index].second
                                                               : common_;
}

// Only listed rows above `row` add their difference. In the same example, top(2) = 2 × 40 + 12 =
// 92.
std::int64_t RowOffsets::top(int row) const {
    return static_cast<std::int64_t>(row) * common_ + extraBefore(firstAtOrAfter(row));
}

int RowOffsets::rowAt(std::int64_t y) const {
    if (y < 0 || y >= total()) {
        return -1;
    }
    // The last row whose top is at or above y.
    int low = 0;
    int high = count_ - 1;
    while (low < high) {
        // The middle rounds up so that `low = middle` always moves forward and the loop ends. Each
        // step calls top(), itself a search, so a lookup costs about log² of the size. For y = 91,
        // top(1) = 40 ≤ 91 but top(2) = 92 > 91, so the answer is row 1.
        const int middle = low + (high - low + 1) / 2;
        if (top(middle) <= y) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

void RowOffsets::insert(int first, const std::vector<int>& heights) {
    const int added = static_cast<int>(heights.size());
    const std::size_t index = firstAtOrAfter(first);
    // Entries at or after `first` move down by `added`, so they start at first + added. The new
    // rows fill [first, first + added), which keeps other_ sorted when they are spliced in at
    // `index`.
    for (std::size_t k = index; k < other_.size(); ++k) {
        other_[k].first += added;
    }
    std::vector<std::pair<int, int>> joining;
    for (int k = 0; k < added; ++k) {
        if (heights[static_cast<std::size_t>(k)] != common_) {
            joining.emplace_back(first + k, heights[static_cast<std::size_t>(k)] - common_);
        }
    }
    other_.insert(other_.begin() + static_cast<std::ptrdiff_t>(index), joining.begin(),
                  joining.end());
    count_ += added;
    extrasKnown_ = false;
}

void RowOffsets::remove(int first, int last) {
    const int removed = last - first + 1;
    const std::size_t from = firstAtOrAfter(first);
    const std::size_t to = firstAtOrAfter(last + 1);
    // The entries of the leaving rows [first, last] are dropped, and the rows after them move up
    // by the count removed.
    other_.erase(other_.begin() + static_cast<std::ptrdiff_t>(from),
                 other_.begin() + static_cast<std::ptrdiff_t>(to));
    for (std::size_t k = from; k < other_.size(); ++k) {
        other_[k].first -= removed;
    }
    count_ -= removed;
    extrasKnown_ = false;
}

bool RowOffsets::set(int row, int height) {
    const std::size_t index = firstAtOrAfter(row);
    const bool listed = index < other_.size() && other_[index].first == row;
    const int now = listed ? common_ + other_[index].second : common_;
    if (now == height) {
        return false;
    }
    // This branch is reached only when the row is listed: an unlisted row already has the common
    // height, and that case returned above. Erasing at `index` is therefore erasing the row's own
    // entry.
    if (height == common_) {
        other_.erase(other_.begin() + static_cast<std::ptrdiff_t>(index));
    } else if (listed) {
        other_[index].second = height - common_;
    } else {
        other_.emplace(other_.begin() + static_cast<std::ptrdiff_t>(index), row, height - common_);
    }
    extrasKnown_ = false;
    return true;
}

}  // namespace delver::ui
