// The middle pane of the work area: the selected device's objects in a fitted table.
#pragma once

#include <QWidget>
#include <optional>

#include "app/ModelTypes.h"
#include "protocol/ObjectID.h"

class QMenu;
class QTableView;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ObjectTableModel;
class PaneHint;
class RowSelection;
class TableFitter;

// The objects of DelverModel::filteredObjects, one row each, in seven columns fitted to the
// pane's width. The single-row selection is bound both ways to DelverModel::selectedObjectID
// (rows that come and go with a refresh or the filter never change the model's selection, and
// while the selected object is not among the rows no row is highlighted); a right click opens
// the row's menu (graph and COV) without selecting it. Plotted and subscribed objects carry
// marks after their value. A centred hint says when no device is selected or the filter hides
// every row. Main thread only; the model outlives the pane.
class ObjectTable : public QWidget {
    Q_OBJECT

  public:
    explicit ObjectTable(DelverModel& model, QWidget* parent = nullptr);

    QTableView& view() const { return *view_; }
    ObjectTableModel& rows() const { return *rows_; }
    TableFitter& fitter() const { return *fitter_; }
    // The hint laid over the table (hidden when there is none).
    PaneHint& hint() const { return *hint_; }
    // The context menu for an object (none: opened on empty space); null when it has no items.
    // The caller owns the menu.
    QMenu* contextMenuFor(std::optional<ObjectID> object, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void follow();
    // One entry of the list changed: the table follows only when it is the selected device's.
    void followDevice(int row, const DeviceChange& change);
    void showHint();

    DelverModel& model_;
    ObjectTableModel* rows_ = nullptr;
    QTableView* view_ = nullptr;
    TableFitter* fitter_ = nullptr;
    PaneHint* hint_ = nullptr;
    RowSelection* selection_ = nullptr;
};

}  // namespace delver::ui
