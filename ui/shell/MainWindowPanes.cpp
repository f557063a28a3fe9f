// Where the panes built by their own parts of the windows enter the main window.
#include "app/DelverModel.h"
#include "ui/devices/DeviceList.h"
#include "ui/log/LogView.h"
#include "ui/objects/ObjectTable.h"
#include "ui/plotter/PlotterPane.h"
#include "ui/properties/PropertyPane.h"
#include "ui/shell/LogoBackdrop.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WorkArea.h"
#include "ui/shell/WorkAreaGroup.h"
#include "ui/shell/WorkAreaSlot.h"

namespace delver::ui {

// Each pane's owner adds one line here, for example
//     workAreaGroup_->workArea().deviceListSlot().place(new DeviceList(model_));
// Slots: workArea().deviceListSlot(), objectTableSlot(), propertyPaneSlot(); plotterSlot() and
// logSlot() of the group. Each pane reaches the model through the reference it is made with.
void MainWindow::placePanes() {
    workAreaGroup_->workArea().deviceListSlot().place(new DeviceList(model_));
    workAreaGroup_->workArea().objectTableSlot().place(new ObjectTable(model_));
    workAreaGroup_->workArea().propertyPaneSlot().place(new PropertyPane(model_));
    workAreaGroup_->logSlot().place(new LogView(model_.output()));
    new LogoBackdrop(*workAreaGroup_);
    workAreaGroup_->plotterSlot().place(new PlotterPane(model_.plot()));
}

}  // namespace delver::ui
