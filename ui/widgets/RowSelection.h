// The two-way binding of a table's selected row and the selection the model publishes.
#pragma once

#include <QObject>
#include <functional>
#include <utility>

class QAbstractItemView;

namespace delver::ui {

// Keeps a table view's one selected row and the model's published selection in step: a row the
// user picks goes to the model through `choose` (-1: none), and `follow()` shows the model's row,
// given by `publishedRow` (-1: none or not in the table), without sending it back. A child of the
// view; main thread only.
class RowSelection : public QObject {
  public:
    RowSelection(QAbstractItemView& view, std::function<int()> publishedRow,
                 std::function<void(int row)> choose);

    // Selects the published row, makes it current and scrolls to it, or clears the selection and
    // the current cell.
    void follow();

    // Runs `change`, the table's own row changes, without sending the selection changes it makes
    // to the model.
    template <typename Change>
    void quietly(Change&& change) {
        const bool was = following_;
        following_ = true;
        change();
        following_ = was;
    }

    // Runs `change` quietly and then shows the published row again. When the selected row
    // leaves, the view highlights a neighbour of its own and makes it current; that row must not
    // stand for the model's selection, so the view then shows none and has no current cell.
    template <typename Change>
    void changeRows(Change&& change) {
        quietly(std::forward<Change>(change));
        follow();
    }

  private:
    void viewChanged();

    QAbstractItemView& view_;
    std::function<int()> publishedRow_;
    std::function<void(int row)> choose_;
    bool following_ = false;
};

}  // namespace delver::ui
