// The two-way binding of a table's selected row and the selection the model publishes.
#include "ui/widgets/RowSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace delver::ui {

RowSelection::RowSelection(QAbstractItemView& view, std::function<int()> publishedRow,
                           std::function<void(int row)> choose)
    : QObject(&view),
      view_(view),
      publishedRow_(std::move(publishedRow)),
      choose_(std::move(choose)) {
    connect(view_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RowSelection::viewChanged);
}

void RowSelection::follow() {
    quietly([this] {
        const int row = publishedRow_();
        QItemSelectionModel& selection = *view_.selectionModel();
        if (row < 0) {
            selection.clearSelection();
            // The view's current cell too: its focus frame would mark a neighbour.
            selection.clearCurrentIndex();
        } else if (!selection.isRowSelected(row, {})) {
            const QModelIndex index = view_.model()->index(row, 0);
            selection.select(index,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            selection.setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            view_.scrollTo(index);
        }
    });
}

void RowSelection::viewChanged() {
    if (following_) {
        return;
    }
    const QModelIndexList chosen = view_.selectionModel()->selectedRows();
    choose_(chosen.isEmpty() ? -1 : chosen.first().row());
}

}  // namespace delver::ui
