// The upper part of the main window: the three panes of the listed devices, or the empty state.
#pragma once

#include <QWidget>

class QSplitter;
class QStackedLayout;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class DeviceList;
class ObjectTable;
class PropertyPane;

// While the model lists a device: a horizontal split of the device list (210 to 320 wide), the
// object table (at least 570, taking the width the others leave) and the property pane (290 to
// 520). While it lists none: the empty state. The choice follows `DelverModel::devices` alone.
// Main thread only; the model outlives the widget.
class WorkArea : public QWidget {
    Q_OBJECT

  public:
    // With `later`, the three panes wait for complete() or for the first listed device: until
    // then the work area holds the empty state alone.
    explicit WorkArea(DelverModel& model, QWidget* parent = nullptr, bool later = false);

    // Makes the three panes if they are not made yet.
    void complete();

    // The three panes, made first if they are not made yet (hidden until a device is listed).
    DeviceList& deviceList();
    ObjectTable& objectTable();
    PropertyPane& propertyPane();
    // Whether the three panes are shown (else the empty state is).
    bool showsPanes() const;

  private:
    void follow();

    DelverModel& model_;
    QStackedLayout* stack_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QSplitter* panes_ = nullptr;
    DeviceList* deviceList_ = nullptr;
    ObjectTable* objectTable_ = nullptr;
    PropertyPane* propertyPane_ = nullptr;
};

}  // namespace delver::ui
