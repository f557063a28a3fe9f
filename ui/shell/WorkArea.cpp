// The upper part of the main window: the three panes of the listed devices, or the empty state.
#include "ui/shell/WorkArea.h"

#include <QSplitter>
#include <QStackedLayout>

#include "app/DelverModel.h"
#include "ui/devices/DeviceList.h"
#include "ui/objects/ObjectTable.h"
#include "ui/properties/PropertyPane.h"
#include "ui/shell/EmptyState.h"
#include "ui/shell/TabOrder.h"

namespace delver::ui {

namespace {

// Width limits of a pane; none as a maximum means unbounded.
void limitWidth(QWidget& pane, int minimum, int maximum) {
    pane.setMinimumWidth(minimum);
    if (maximum > 0) {
        pane.setMaximumWidth(maximum);
    }
}

}  // namespace

WorkArea::WorkArea(DelverModel& model, QWidget* parent, bool later)
    : QWidget(parent), model_(model) {
    setObjectName("workArea");
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    emptyState_ = new EmptyState(model, this);
    stack_->addWidget(emptyState_);
    if (!later) {
        complete();
    }

    // Only a device that joins or leaves can empty the list or end its emptiness.
    connect(&model_, &DelverModel::devicesInserted, this, &WorkArea::follow);
    connect(&model_, &DelverModel::devicesRemoved, this, &WorkArea::follow);
    follow();
}

void WorkArea::complete() {
    if (panes_ != nullptr) {
        return;
    }
    panes_ = new QSplitter(Qt::Horizontal, this);
    panes_->setObjectName("workAreaPanes");
    panes_->setChildrenCollapsible(false);
    deviceList_ = new DeviceList(model_, panes_);
    objectTable_ = new ObjectTable(model_, panes_);
    propertyPane_ = new PropertyPane(model_, panes_);
    limitWidth(*deviceList_, 210, 320);
    limitWidth(*objectTable_, 570, 0);
    limitWidth(*propertyPane_, 290, 520);
    panes_->addWidget(deviceList_);
    panes_->addWidget(objectTable_);
    panes_->addWidget(propertyPane_);
    panes_->setStretchFactor(0, 0);
    panes_->setStretchFactor(1, 1);
    panes_->setStretchFactor(2, 0);
    panes_->setSizes({240, 700, 330});
    // Hidden until follow() shows it, whether or not the window is already shown.
    panes_->hide();
    stack_->addWidget(panes_);
    // Made after the window, the panes still come right after the empty state for Tab.
    placeTabStopsAfter(*emptyState_, *panes_);
}

DeviceList& WorkArea::deviceList() {
    complete();
    return *deviceList_;
}

ObjectTable& WorkArea::objectTable() {
    complete();
    return *objectTable_;
}

PropertyPane& WorkArea::propertyPane() {
    complete();
    return *propertyPane_;
}

bool WorkArea::showsPanes() const {
    return panes_ != nullptr && stack_->currentWidget() == panes_;
}

void WorkArea::follow() {
    if (model_.devices().empty()) {
        stack_->setCurrentWidget(emptyState_);
        return;
    }
    complete();
    stack_->setCurrentWidget(panes_);
}

}  // namespace delver::ui
