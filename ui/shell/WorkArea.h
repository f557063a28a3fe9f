// The upper part of the main window: the three panes of the listed devices, or the empty state.
#pragma once

#include <QWidget>

class QSplitter;
class QStackedLayout;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class WorkAreaSlot;

// While the model lists a device: a horizontal split of the device list (210 to 320 wide), the
// object table (at least 570, taking the width the others leave) and the property pane (290 to
// 520). While it lists none: the empty state. The choice follows `DelverModel::devices` alone.
// The three panes are slots that the device list, object table and property pane fill.
// Main thread only; the model outlives the widget.
class WorkArea : public QWidget {
    Q_OBJECT

  public:
    explicit WorkArea(DelverModel& model, QWidget* parent = nullptr);

    WorkAreaSlot& deviceListSlot() const { return *deviceList_; }
    WorkAreaSlot& objectTableSlot() const { return *objectTable_; }
    WorkAreaSlot& propertyPaneSlot() const { return *propertyPane_; }
    // Whether the three panes are shown (else the empty state is).
    bool showsPanes() const;

  private:
    void follow();

    DelverModel& model_;
    QStackedLayout* stack_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QSplitter* panes_ = nullptr;
    WorkAreaSlot* deviceList_ = nullptr;
    WorkAreaSlot* objectTable_ = nullptr;
    WorkAreaSlot* propertyPane_ = nullptr;
};

}  // namespace delver::ui
